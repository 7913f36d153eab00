#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/gfx/Colour.h"
#include "framework/ui/PointerHandlers.h"

namespace kestal::fw {

class Graphic;

// The base of widgets: an interactable switch (also off when a canvas group
// above is not interactable) and a look per state, given as a tint of its
// target graphic.
enum class MoveDirection { Up, Down, Left, Right };

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    struct Colours {
        Colour normal{1, 1, 1, 1};
        Colour highlighted{0.96f, 0.96f, 0.96f, 1};
        Colour pressed{0.78f, 0.78f, 0.78f, 1};
        Colour disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float fadeDuration = 0.1f;
    };

    Colours colours;
    Ref<Graphic> targetGraphic;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    bool IsHovered() const { return _hovered; }
    bool IsPressed() const { return _pressed; }

    // Where moving the selection this way (a gamepad, the arrow keys) goes:
    // by default the active, interactable selectable whose centre on screen
    // lies that way, the nearer and the closer to the line of the move the
    // better; null when there is none.
    virtual Selectable* FindSelectableOn(MoveDirection direction) const;

    void OnEnable() override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

protected:
    void ShowState(bool instant);

private:
    bool _interactable = true;
    bool _hovered = false;
    bool _pressed = false;
};

} // namespace kestal::fw
