/*
 * Runs a fixed set of text lines as a pool, with textTime holding the seconds left for the line at
 * the same index. AddText claims a line and restarts its time; OnUpdate counts the times down,
 * switches off lines that run out and starts the log's fade-out when none is left.
 */
#include "situations/widgets/NotificationLog.h"

#include "framework/GameObject.h"
#include "framework/Time.h"
#include "framework/ui/Text.h"
#include "viewkit/CanvasGroupFader.h"

namespace kestal {

namespace {

void SetAlpha(fw::Text& text, float alpha) {
    fw::Colour colour = text.GetColour();
    colour.a = alpha;
    text.SetColour(colour);
}

} // namespace

void NotificationLog::OnStart() {
    textTime.assign(textMeshes.size(), 0.0f);
    for (const fw::Ref<fw::Text>& line : textMeshes) {
        if (line) {
            line->Owner().SetActive(false);
        }
    }
    if (fader) {
        fader->SetAlpha(0.0f);
    }
}

void NotificationLog::AddText(const std::string& text) {
    if (textMeshes.empty()) {
        return;
    }
    // A message may come before the log's first frame.
    textTime.resize(textMeshes.size(), 0.0f);
    const std::size_t chosen = LineForNewText();
    if (fw::Text* line = textMeshes[chosen].Get()) {
        line->SetText(text);
        line->Owner().SetActive(true);
        // The last sibling comes lowest in a top-to-bottom layout. Only the object's order
        // changes, so the indexes into textMeshes and textTime still match.
        line->Owner().SetSiblingIndex(static_cast<int>(line->Owner().Parent()->ChildCount()) - 1);
        // A line taken over during its fade is still partly transparent.
        SetAlpha(*line, 1.0f);
    }
    textTime[chosen] = LineSeconds;
    if (fader) {
        fader->Show();
    }
    // Lets OnUpdate start a new fade-out after this message.
    isFadingOut = false;
}

// The first free line wins; otherwise the one with the least time left, the earlier on a tie.
// Times of 1.2, 0.4 and 2.9 give index 1.
std::size_t NotificationLog::LineForNewText() const {
    std::size_t least = 0;
    for (std::size_t line = 0; line < textTime.size(); ++line) {
        if (textTime[line] <= 0.0f) {
            return line;
        }
        if (textTime[line] < textTime[least]) {
            least = line;
        }
    }
    return least;
}

void NotificationLog::OnUpdate() {
    bool anyShown = false;
    for (std::size_t index = 0; index < textMeshes.size() && index < textTime.size(); ++index) {
        fw::Text* line = textMeshes[index].Get();
        if (line == nullptr || !line->Owner().IsActiveSelf()) {
            continue;
        }
        textTime[index] -= fw::Time::Delta();
        if (textTime[index] <= 0.0f) {
            textTime[index] = 0.0f;
            line->Owner().SetActive(false);
            continue;
        }
        anyShown = true;
        if (textTime[index] <= startFadeAt) {
            // Alpha is 1 at 0.5 seconds and 0.5 at 0.25, so the fade starts without a jump.
            SetAlpha(*line, 2.0f * textTime[index]);
        }
    }
    // The flag makes this a single Hide call rather than one every frame.
    if (!anyShown && !isFadingOut) {
        isFadingOut = true;
        if (fader) {
            fader->Hide();
        }
    }
}

} // namespace kestal
