/*
 * Runs the life of one notification panel: switched on, slid in, slid out, then destroyed or
 * switched off. Tap, timer and caller all end in SlideOut, which acts at once, puts the hide off
 * or drops it, depending on whether the window is active and which slide is running. The flag
 * _slidingIn tells the two slides apart, since IsBusy is true for both.
 */
#include "situations/notifier/NotificationWindow.h"

#include "framework/GameObject.h"
#include "framework/ui/PointerEventData.h"
#include "framework/ui/Text.h"

namespace kestal {

namespace {

constexpr const char* HideTimer = "Hide";
// Runs the hide that waited for the slide in, once that slide has wholly
// ended (its task finishes after the call that ends it).
constexpr const char* WaitingHideTimer = "WaitingHide";

// Falls back to a static empty string because the callers return a reference, which must outlive
// this call.
const std::string& TextOf(const fw::Ref<fw::Text>& text) {
    static const std::string none;
    return text ? text->GetText() : none;
}

} // namespace

void NotificationWindow::SetTextFields(fw::Ref<fw::Text> title, fw::Ref<fw::Text> description) {
    _titleTxt = std::move(title);
    _descriptionTxt = std::move(description);
}

const std::string& NotificationWindow::Title() const {
    return TextOf(_titleTxt);
}

const std::string& NotificationWindow::Description() const {
    return TextOf(_descriptionTxt);
}

void NotificationWindow::SetDuration(float duration) {
    Schedule(HideTimer, duration, [this] { Hide(); });
}

void NotificationWindow::SetDetails(const std::string& title, const std::string& description,
                                    std::shared_ptr<const fw::FontAsset> font) {
    for (auto [text, value] :
         {std::pair{_titleTxt.Get(), &title}, std::pair{_descriptionTxt.Get(), &description}}) {
        if (text == nullptr) {
            continue;
        }
        text->SetText(*value);
        if (font) {
            text->SetFont(font);
        }
    }
}

void NotificationWindow::Show(Response onShown) {
    // A hide still waiting from an earlier showing must not close this one.
    _hideWhenIn = {};
    Owner().SetActive(true);
    _slidingIn = true;
    TriggerAnim(AnimType::None, AnimType::MoveLeft, {}, [this, onShown = std::move(onShown)] {
        _slidingIn = false;
        if (onShown) {
            onShown();
        }
        if (_hideWhenIn) {
            // Calling the waiting hide directly would find the window still busy with _slidingIn
            // already false, and SlideOut would drop it. A timer of zero seconds runs it once the
            // slide's task is over.
            Schedule(WaitingHideTimer, 0, [this] {
                // The field is emptied before the call, so a hide that has to wait again can store
                // itself anew.
                if (Response waiting = std::exchange(_hideWhenIn, {})) {
                    waiting();
                }
            });
        }
    });
}

void NotificationWindow::Hide() {
    SlideOut(!keptInScene, {});
}

void NotificationWindow::HideNoDestroy(Response onHidden) {
    SlideOut(false, std::move(onHidden));
}

void NotificationWindow::OnPointerClick(fw::PointerEventData&) {
    Hide();
}

void NotificationWindow::SlideOut(bool destroy, Response onHidden) {
    // A window that is not showing has nothing to slide, and onHidden is not called for it.
    if (!Owner().IsActiveInHierarchy()) {
        return;
    }
    if (IsBusy()) {
        if (_slidingIn) {
            // The latest request replaces an earlier waiting one, together with its choice to
            // destroy or keep.
            _hideWhenIn = [this, destroy, onHidden = std::move(onHidden)] { SlideOut(destroy, onHidden); };
        }
        return;
    }
    TriggerAnim(AnimType::MoveRight, AnimType::None, [this, destroy, onHidden = std::move(onHidden)] {
        // A kept window can be shown again, so a hide timer left running would cut its next
        // showing short.
        CancelAll();
        if (destroy) {
            Owner().Destroy();
        } else {
            Owner().SetActive(false);
        }
        if (onHidden) {
            onHidden();
        }
    });
}

} // namespace kestal
