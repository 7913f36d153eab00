#pragma once

namespace kestal {

namespace fw {
class UiRect;
}

// A situation window that lays itself out for the interface size: the width
// of the strip the windows open in, the font size of its texts and the
// element holding the windows.
class IScalableWindow {
public:
    virtual ~IScalableWindow() = default;
    virtual void ScaleWindow(float width, float fontSize, fw::UiRect& windowLevel) = 0;
};

} // namespace kestal
