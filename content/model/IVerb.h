#pragma once

#include <memory>
#include <string>

namespace kestal {

class SlotSpecification;

// The kind of a situation: its token on the table and the window it opens.
class IVerb {
public:
    virtual ~IVerb() = default;

    virtual const std::string& Id() const = 0;
    virtual const std::string& Label() const = 0;
    virtual const std::string& Description() const = 0;
    virtual bool AtStart() const = 0;
    // A verb made on the fly for a recipe whose verb the content lacks.
    virtual bool Transient() const = 0;
    // Null when the content gives no slot; the window then makes one.
    virtual std::shared_ptr<SlotSpecification> PrimarySlotSpecification() const = 0;
    virtual void SetPrimarySlotSpecification(std::shared_ptr<SlotSpecification> slot) = 0;
};

} // namespace kestal
