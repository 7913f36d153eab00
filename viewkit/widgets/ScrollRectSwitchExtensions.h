#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"

#include <functional>
#include <string>
#include <vector>

namespace kestal {

namespace fw {
class GameObject;
class ScrollRect;
class UiRect;
} // namespace fw

class HoldButton;

// The edge fades and arrows of a scrolling tab of the table. A fade shows
// at an end of the tab while the card at that end is not wholly in view,
// and the arrow towards it is enabled; held, an arrow scrolls two tab
// lengths a second. The side arrows are enabled while the tab holds more
// than one card. With no cards to judge by (none, or all on the move) the
// fades and arrows keep their last state.
class ScrollRectSwitchExtensions : public fw::Component {
public:
    // Normalised scroll positions an arrow moves per second while held.
    static constexpr float HeldArrowSpeed = 2.0f;

    fw::Ref<fw::ScrollRect> scrollRect;
    fw::Ref<fw::UiRect> scrollRectTransform;
    // The container whose children the tab scrolls.
    fw::Ref<fw::GameObject> tabletop;
    // The component (by type name) that makes a child a card.
    std::string childType = "ElementStackToken";
    // Any of these may be absent.
    fw::Ref<fw::GameObject> fadeUp;
    fw::Ref<fw::GameObject> fadeDown;
    fw::Ref<fw::GameObject> fadeLeft;
    fw::Ref<fw::GameObject> fadeRight;
    bool hold = false;
    fw::Ref<HoldButton> arrowUp;
    fw::Ref<HoldButton> arrowDown;
    fw::Ref<HoldButton> arrowLeft;
    fw::Ref<HoldButton> arrowRight;
    bool upDown = false;
    bool downDown = false;
    float vPos = 0.0f;
    bool allowFadeChange = true;

    // How the table tells its cards, set by whoever builds the tab: whether
    // the container is about to lay its children out again, and whether a
    // child is a token at rest (it carries a draggable token that is not
    // being animated). Unset, nothing is pending and every child counts.
    std::function<bool()> refreshPending;
    std::function<bool(const fw::GameObject& child)> isTokenAtRest;

    void HideAllFade();
    void AllowFadeChange(bool allow) { allowFadeChange = allow; }

    void OnStart() override;
    void OnUpdate() override;

private:
    struct EndsInView {
        bool first;
        bool last;
    };

    bool Qualifies(const fw::GameObject& child) const;
    bool IsWhollyInView(const fw::GameObject& child) const;
    EndsInView JudgeEnds() const;
    void ShowFades(const EndsInView& ends);
    void DriveArrow(HoldButton* arrow, bool endInView, bool held, float direction);
    void EnableSideArrows();

    std::vector<fw::Connection> _arrowConnections;
};

} // namespace kestal
