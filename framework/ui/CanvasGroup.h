#pragma once

#include "framework/Component.h"

namespace kestal::fw {

// Fades, switches off and lets the pointer through a whole subtree: the
// alphas of enclosing groups multiply, a group that does not block the
// pointer hides its graphics from raycasts, and a group that is not
// interactable switches off the widgets below it.
class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);

    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the alphas and switches of groups above from reaching below.
    bool ignoreParentGroups = false;

    // The combined state of every enabled group on and above an object.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect On(const GameObject& object);
    // Adds one object's own groups to the effect inherited from above.
    static Effect Combine(Effect above, const GameObject& object);

private:
    float _alpha = 1.0f;
};

} // namespace kestal::fw
