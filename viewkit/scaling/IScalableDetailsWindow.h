#pragma once

namespace kestal {

// A details window whose description grows no larger than a font size that
// follows the interface size.
class IScalableDetailsWindow {
public:
    virtual ~IScalableDetailsWindow() = default;
    virtual void SetDescriptionMaxFontSize(float fontSize) = 0;
};

} // namespace kestal
