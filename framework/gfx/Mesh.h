#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/Vec2.h"

#include <vector>

namespace kestal::fw {

// One corner of the triangles something is drawn with: its place, its
// texture coordinate (0..1 from the texture's top-left) and its colour.
struct MeshVertex {
    Vec2 position;
    Vec2 uv;
    Colour colour;
};

// Triangles by threes of vertex indices.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
};

} // namespace kestal::fw
