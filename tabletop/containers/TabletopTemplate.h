#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/Vec2.h"

namespace kestal {

namespace fw {
class GameObject;
} // namespace fw

// The table's object template ("Tabletop"), built in code: a canvas in the
// world seen through the table camera, holding the table container with its
// cloth ("TableLevel", its first child "Background") and, above it, the drag
// layer that carries the token being dragged ("DragLayer"). The table is
// larger than a phone's screen; its default zoom shows about seven card
// heights across the short side of the screen.
class TabletopTemplate {
public:
    static constexpr const char* TemplateName = "Tabletop";

    static constexpr fw::Vec2 TableSize{3000.0f, 1800.0f};
    static constexpr float EdgeWidth = 14.0f;
    // The table camera's distance at the default zoom (with its 60 degree
    // field of view a card's short side is about an eighth of the screen's).
    static constexpr float DefaultCameraDistance = 640.0f;
    static constexpr fw::Colour Edge = fw::Colour::FromBytes(52, 44, 38);
    static constexpr fw::Colour Cloth = fw::Colour::FromBytes(24, 34, 40);

    static void Register();
    static void Build(fw::GameObject& table);
};

} // namespace kestal
