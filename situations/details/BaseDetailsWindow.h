#pragma once

#include "framework/Ref.h"
#include "framework/Task.h"
#include "framework/ui/PointerHandlers.h"
#include "viewkit/AnimatedNoteBase.h"
#include "viewkit/scaling/IScalableDetailsWindow.h"

#include <memory>
#include <string>

namespace kestal {

namespace fw {
class Image;
class Sprite;
class Text;
} // namespace fw

// A panel that explains what the player tapped. It slides in from the
// right, refreshes in place (out and in again) when asked again while it
// shows, hides at a tap, and hides by itself once it has been left alone
// for waitTime seconds: time it spends sliding, or with the pointer or a
// finger on it, does not count.
class BaseDetailsWindow : public AnimatedNoteBase,
                          public fw::IPointerClickHandler,
                          public fw::IPointerEnterHandler,
                          public fw::IPointerExitHandler,
                          public IScalableDetailsWindow {
public:
    static constexpr float DefaultWaitTime = 10.0f;
    // The picture is tilted by up to this many degrees either way, as if
    // pinned by hand.
    static constexpr float MaxTilt = 5.0f;

    fw::Ref<fw::Text> title;
    fw::Ref<fw::Text> description;
    fw::Ref<fw::Image> artwork;
    fw::Ref<fw::Image> artworkPin;
    float waitTime = DefaultWaitTime;

    void Show();
    void Hide();
    // The settings choose how long an untouched window stays.
    void SetTimer(float time) { waitTime = time; }
    void ResetTimer() { _time = 0.0f; }
    float IdleTime() const { return _time; }
    bool IsShown() const;
    const std::string& Title() const;
    const std::string& Description() const;

    void OnPointerClick(fw::PointerEventData& event) override;
    void OnPointerEnter(fw::PointerEventData& event) override;
    void OnPointerExit(fw::PointerEventData& event) override;
    void SetDescriptionMaxFontSize(float fontSize) override;
    // A window switched off no longer has the pointer over it.
    void OnDisable() override;

protected:
    BaseDetailsWindow() = default;

    virtual void UpdateContent() = 0;
    virtual void ClearContent() = 0;

    void ShowText(const std::string& header, const std::string& text);
    // The picture and its pin show only with a picture.
    void ShowImage(std::shared_ptr<const fw::Sprite> image);

private:
    fw::Task CountIdleTime();

    float _time = 0.0f;
    bool _isHoveringOver = false;
    fw::TaskHandle _idleCount;
};

} // namespace kestal
