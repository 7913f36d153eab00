#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "situations/notifier/IMessageLog.h"

#include <vector>

namespace kestal {

namespace fw {
class Text;
} // namespace fw

class CanvasGroupFader;

// The few lines of short messages on the table. A new message takes a free
// line, or the one closest to leaving, at the bottom of the list; each
// stays LineSeconds and turns transparent over its last half second. The
// whole log fades in with a message and out once every line has gone.
class NotificationLog : public fw::Component, public IMessageLog {
public:
    static constexpr float LineSeconds = 3.0f;
    static constexpr float startFadeAt = 0.5f;

    fw::Ref<CanvasGroupFader> fader;
    std::vector<fw::Ref<fw::Text>> textMeshes;

    void AddText(const std::string& text) override;
    // The seconds each line has left, in the order of textMeshes.
    const std::vector<float>& TimesLeft() const { return textTime; }
    bool IsFadingOut() const { return isFadingOut; }

    void OnStart() override;
    void OnUpdate() override;

private:
    std::size_t LineForNewText() const;

    std::vector<float> textTime;
    bool isFadingOut = false;
};

} // namespace kestal
