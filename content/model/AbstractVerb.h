/*
 * Stores the id, texts, start flag and primary slot behind the IVerb getters. Transient stays
 * unimplemented, so the class is abstract and a subclass has to answer it.
 */
#pragma once

#include "content/model/IVerb.h"

#include <memory>
#include <string>

namespace kestal {

// The state every verb shares; subclasses decide whether it is transient.
class AbstractVerb : public IVerb {
public:
    const std::string& Id() const override { return _id; }
    const std::string& Label() const override { return _label; }
    const std::string& Description() const override { return _description; }
    bool AtStart() const override { return _atStart; }
    void SetAtStart(bool atStart) { _atStart = atStart; }
    // Shares ownership of the stored slot rather than copying it, so a change made through the
    // pointer is seen by every holder.
    std::shared_ptr<SlotSpecification> PrimarySlotSpecification() const override {
        return _primarySlotSpecification;
    }
    void SetPrimarySlotSpecification(std::shared_ptr<SlotSpecification> slot) override {
        _primarySlotSpecification = std::move(slot);
    }

protected:
    // Takes no slot: the pointer is null until SetPrimarySlotSpecification is called.
    AbstractVerb(std::string id, std::string label, std::string description, bool atStart)
        : _id(std::move(id)), _label(std::move(label)), _description(std::move(description)),
          _atStart(atStart) {}

private:
    std::string _id;
    std::string _label;
    std::string _description;
    bool _atStart;
    std::shared_ptr<SlotSpecification> _primarySlotSpecification;
};

} // namespace kestal
