#pragma once

#include "framework/Ref.h"
#include "framework/ui/CanvasScaler.h"

#include <optional>

namespace kestal {

namespace fw {
class GameObject;
class UiRect;
} // namespace fw

// The interface's scaler: the toolkit's screen-size scale times the
// player's interface size. From an interface size of 1.5 up, the table's
// window strip switches to its wide layout (wider windows, larger text) and
// the scale stays at 1.25, so large settings buy room for text rather than
// ever larger windows.
//
// The settings panel hands the interface size over with
// SetTargetScaleFactor(scale, false); InterfaceSize turns the slider's value
// into that scale.
class CanvasScaleManager : public fw::CanvasScaler {
public:
    // Interface sizes from here up get the wide layout at the wide scale.
    static constexpr float WideFrom = 1.5f;
    static constexpr float WideScaleFactor = 1.25f;
    static constexpr float NormalStripWidth = 450.0f;
    static constexpr float NormalFontSize = 25.0f;
    static constexpr float WideStripWidth = 600.0f;
    static constexpr float WideFontSize = 30.0f;
    static constexpr float SmallestScaleFactor = 0.01f;

    // The player's factor on top of the screen-size scale.
    float scaleFactorFactor = 1.0f;
    float animDuration = 0.1f;
    // Found among the children when switched on: the element holding the
    // situation windows and the one holding the details windows.
    fw::Ref<fw::UiRect> windowLevelTransform;
    fw::Ref<fw::GameObject> windowHolder;
    bool wider = false;

    void SetTargetScaleFactor(float scale, bool doAnim);
    // Lays one newly opened situation window out for the interface size.
    void ScaleWindow(fw::GameObject& child, float scale);
    void SetScaleFactorFactor(float scale);

    void OnEnable() override;
    void OnUpdate() override;
    void HandleScaleWithScreenSize() override;

private:
    struct Animation {
        float from;
        float to;
        float elapsed;
    };

    void FindWindowHolders();
    // The strip width and font size on the window level, every situation
    // window and every details window.
    void Relayout(float width, float fontSize);
    // The window level's right offset is the strip's width; null without
    // a window level.
    fw::UiRect* SetStripWidth(float width);
    void LayOutWindow(fw::GameObject& window, fw::UiRect& level, float width, float fontSize);
    void StartAnimation(float to);

    std::optional<Animation> _animation;
};

} // namespace kestal
