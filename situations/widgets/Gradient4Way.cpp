/*
 * Recolours a mesh's vertices by their place within the mesh's own bounds. ModifyMesh makes one
 * pass to find the bounds and a second to blend the four corner colours, and Combined then merges
 * the blend with the vertex's colour. The setters only store values and mark the vertices dirty,
 * so a change shows at the next mesh rebuild.
 */
#include "situations/widgets/Gradient4Way.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestal {

namespace {

// Where a coordinate lies from the high end (0) to the low end (1); a
// zero-wide range counts as the low end.
float FromHighEnd(float value, float low, float high) {
    // The test also avoids dividing by zero when all vertices share a coordinate.
    return high - low > 0.0f ? (high - value) / (high - low) : 1.0f;
}

} // namespace

void Gradient4Way::ModifyMesh(fw::Mesh& mesh) {
    // A strength near zero leaves the picture as it is, even in Overwrite, which would otherwise
    // turn it to transparent black.
    if (mesh.vertices.empty() || std::abs(gradientStrength) < 1e-5f) {
        return;
    }
    fw::Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // lowest() is needed here, as min() is the smallest positive float and would be wrong for a
    // mesh lying wholly at negative coordinates.
    fw::Vec2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const fw::MeshVertex& vertex : mesh.vertices) {
        low = {std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y)};
        high = {std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y)};
    }
    for (fw::MeshVertex& vertex : mesh.vertices) {
        // 1 at the left edge, and 1 at the bottom edge.
        const float u = std::clamp(FromHighEnd(vertex.position.x, low.x, high.x), 0.0f, 1.0f);
        const float v = std::clamp(FromHighEnd(vertex.position.y, low.y, high.y), 0.0f, 1.0f);
        const fw::Colour left = fw::Colour::Lerp(colorTopLeft, colorBottomLeft, v);
        const fw::Colour right = fw::Colour::Lerp(colorTopRight, colorBottomRight, v);
        // u falls from left to right, hence 1 - u: in a mesh from 0 to 100, x = 25 gives u = 0.75
        // and a blend of three quarters left, one quarter right.
        const fw::Colour combined = Combined(vertex.colour, fw::Colour::Lerp(left, right, 1.0f - u));
        vertex.colour = {combined.r, combined.g, combined.b, applyAlpha ? combined.a : vertex.colour.a};
    }
}

fw::Colour Gradient4Way::Combined(const fw::Colour& own, const fw::Colour& gradient) const {
    // Strength scales alpha as well: white at 0.5 becomes 0.5 in all four channels.
    const fw::Colour scaled{gradient.r * gradientStrength, gradient.g * gradientStrength,
                            gradient.b * gradientStrength, gradient.a * gradientStrength};
    switch (colorMode) {
    case ColorMode::Overwrite:
        return scaled;
    case ColorMode::Additive:
        return {own.r + scaled.r, own.g + scaled.g, own.b + scaled.b, own.a + scaled.a};
    case ColorMode::Multiply:
        return own * scaled;
    case ColorMode::Ignore:
        return own;
    }
    return own;
}

void Gradient4Way::SetCorners(fw::Colour topLeft, fw::Colour topRight, fw::Colour bottomLeft,
                              fw::Colour bottomRight) {
    colorTopLeft = topLeft;
    colorTopRight = topRight;
    colorBottomLeft = bottomLeft;
    colorBottomRight = bottomRight;
    SetVerticesDirty();
}

void Gradient4Way::SetMode(ColorMode mode, float strength) {
    colorMode = mode;
    gradientStrength = strength;
    SetVerticesDirty();
}

} // namespace kestal
