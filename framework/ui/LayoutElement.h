#pragma once

#include "framework/Component.h"
#include "framework/gfx/Vec2.h"

namespace kestal::fw {

class UiRect;

// The sizes a layout group reads from a child; a negative value means
// "not set", and the child's text or rectangle answers instead.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    struct Sizes {
        Vec2 min;
        Vec2 preferred;
        Vec2 flexible;
    };
    // What a layout group should give the object: its element's settings,
    // else the preferred size of its text, else its rectangle's size.
    static Sizes Of(GameObject& object);
    // Whether a layout group arranges the object at all.
    static bool TakesPart(const GameObject& object);
};

} // namespace kestal::fw
