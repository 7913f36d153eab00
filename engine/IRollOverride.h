#pragma once

namespace kestal {

class Recipe;

// Supplies queued d100 results (the debug console's roll queue).
class IRollOverride {
public:
    virtual ~IRollOverride() = default;
    // 0 or less means no override for this roll. recipe may be null (inductions,
    // cross-triggers).
    virtual int PopNextOverrideValue(const Recipe* recipe) = 0;
};

} // namespace kestal
