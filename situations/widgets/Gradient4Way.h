#pragma once

#include "framework/gfx/Colour.h"
#include "framework/ui/MeshEffect.h"

namespace kestal {

// Colours an interface picture by a gradient between its four corners,
// laid over, added to or multiplied with the picture's own colour.
class Gradient4Way : public fw::MeshEffect {
public:
    enum class ColorMode { Overwrite = 0, Additive = 1, Multiply = 2, Ignore = 3 };

    ColorMode colorMode = ColorMode::Overwrite;
    float gradientStrength = 1.0f;
    // Whether the gradient's alpha replaces the picture's.
    bool applyAlpha = true;
    fw::Colour colorTopLeft = fw::Colour::White();
    fw::Colour colorTopRight = fw::Colour::Black();
    fw::Colour colorBottomLeft = fw::Colour::Black();
    fw::Colour colorBottomRight = fw::Colour::White();

    void ModifyMesh(fw::Mesh& mesh) override;
    // The setters redraw the picture.
    void SetCorners(fw::Colour topLeft, fw::Colour topRight, fw::Colour bottomLeft, fw::Colour bottomRight);
    void SetMode(ColorMode mode, float strength);

private:
    fw::Colour Combined(const fw::Colour& own, const fw::Colour& gradient) const;
};

} // namespace kestal
