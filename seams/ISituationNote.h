#pragma once

#include <string>

namespace kestal {

// One note shown in a situation window.
class ISituationNote {
public:
    virtual ~ISituationNote() = default;
    virtual std::string Title() const = 0;
    virtual std::string Description() const = 0;
};

} // namespace kestal
