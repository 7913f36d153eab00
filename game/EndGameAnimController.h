#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Task.h"
#include "framework/gfx/Vec2.h"

#include <string>

namespace kestal {

namespace fw {
class CanvasGroup;
class Image;
class UiRect;
} // namespace fw

class HotkeyWatcher;
class ISituationAnchor;
class CameraScrollRectTwo;
class CameraZoomTest;
class SpeedController;
class TabletopManager;
class TabletopTokenContainer;

// The end of a run on the table: the table freezes, the view pans toward the
// verb that ended the run while the menu fades, every card burns, the
// ending's light breaks from the verb, the screen fades to black and the
// end scene follows. It runs once per scene; a second ending is ignored.
class EndGameAnimController : public fw::Component {
public:
    static constexpr fw::Vec2 DefaultTargetPosOffset{0, -150};
    static constexpr float PanSeconds = 5;
    static constexpr float FadeSeconds = 2;
    static constexpr int EndSceneNumber = 5;

    fw::Vec2 targetPosOffset = DefaultTargetPosOffset;
    fw::Ref<TabletopManager> tabletopManager;
    fw::Ref<SpeedController> speedController;
    fw::Ref<HotkeyWatcher> hotkeyWatcher;
    fw::Ref<TabletopTokenContainer> tabletop;
    // The group over the table canvas and the menu canvas: their pointer
    // input goes off, and the menu fades.
    fw::Ref<fw::CanvasGroup> tableCanvas;
    fw::Ref<fw::CanvasGroup> menuCanvas;
    // What moves when the view pans: the table under its camera.
    fw::Ref<fw::UiRect> tableContent;
    // The table camera: the player's pinch and pan stop, and the view
    // closes in on the table while it burns.
    fw::Ref<CameraZoomTest> cameraZoom;
    fw::Ref<CameraScrollRectTwo> cameraPan;
    fw::Ref<fw::Image> fadeOverlay;

    // The fade overlay off, as the scene starts.
    void Initialise();
    void TriggerEnd(ISituationAnchor* culpableVerb, const std::string& fxName);
    bool IsEnding() const { return _isEnding; }

private:
    fw::Task DoEndGameAnim(fw::Vec2 verbPosition, fw::Ref<fw::GameObject> verb, std::string fxName);
    void FreezeTable();
    void ShowEndingEffect(fw::GameObject& verb, const std::string& fxName);

    bool _isEnding = false;
};

} // namespace kestal
