#pragma once

#include "framework/Ref.h"
#include "framework/ui/PointerHandlers.h"
#include "viewkit/AnimatedNoteBase.h"

#include <memory>
#include <string>

namespace kestal {

namespace fw {
struct FontAsset;
class Image;
class Text;
} // namespace fw

// A panel with a title and a text that slides in from the left and out to
// the right: the toasts of the table, and the save-error windows kept in
// the scene. A tap hides it.
//
// A hide asked for while the window is still sliding in waits for the
// slide to end, so a toast whose lifetime is shorter than its slide (or a
// duplicate replaced while it arrives) still leaves; one asked for while it
// slides out is already being done.
class NotificationWindow : public AnimatedNoteBase, public fw::IPointerClickHandler {
public:
    static constexpr const char* TemplateName = "NotificationWindow";

    fw::Ref<fw::Image> artwork;
    // A window that lives in the scene is kept when hidden, even by a tap,
    // so it can be shown again.
    bool keptInScene = false;

    void SetTextFields(fw::Ref<fw::Text> title, fw::Ref<fw::Text> description);
    const std::string& Title() const;
    const std::string& Description() const;

    // Hides the window once, that many seconds (game time) from now.
    void SetDuration(float duration);
    // Both texts, and the font of both when one is given.
    void SetDetails(const std::string& title, const std::string& description,
                    std::shared_ptr<const fw::FontAsset> font);
    // Switches the window on and slides it in.
    void Show(Response onShown = {});
    // Slides a shown window out, then stops its timers and destroys it.
    void Hide();
    // The same slide, then stops its timers and switches the window off,
    // keeping it for the next time.
    void HideNoDestroy(Response onHidden = {});
    void OnPointerClick(fw::PointerEventData& event) override;

private:
    void SlideOut(bool destroy, Response onHidden);

    fw::Ref<fw::Text> _titleTxt;
    fw::Ref<fw::Text> _descriptionTxt;
    bool _slidingIn = false;
    // The hide that waits for the slide in to end.
    Response _hideWhenIn;
};

} // namespace kestal
