#include "frontend/settings/TableOptionsAddition.h"

#include "framework/GameObject.h"
#include "framework/ui/Button.h"
#include "framework/ui/Image.h"
#include "frontend/BackgroundMusic.h"
#include "frontend/settings/OptionsPanel.h"
#include "frontend/settings/OptionsPanelTemplate.h"
#include "frontend/settings/TableSession.h"
#include "game/GameSceneTemplate.h"
#include "game/TabletopManager.h"
#include "situations/InterfacePieces.h"
#include "situations/details/DetailsWindows.h"
#include "situations/notifier/Notifier.h"
#include "viewkit/help/HelpOverlayTemplate.h"
#include "viewkit/help/OverlayHelp.h"
#include "viewkit/scaling/CanvasScaleManager.h"
#include "viewkit/widgets/MinimumTouchSize.h"

#include <memory>

namespace kestal {

namespace {

constexpr fw::Vec2 BarSize{44.0f, 7.0f};
constexpr float BarStep = 14.0f;

} // namespace

void TableOptionsAddition::Add(TabletopManager& manager, fw::GameObject& menuCanvas) {
    auto* music = fw::GameObject::Create("Music")->AddComponent<BackgroundMusic>();
    manager.backgroundMusic = music;

    // Under the panel it opens.
    fw::Button& opener = BuildSettingsButton(menuCanvas);
    OptionsPanel& panel = OptionsPanelTemplate::Build(menuCanvas, OptionsPanelTemplate::Place::Table);
    panel.backgroundMusic = music;
    panel.screenCanvasScaler = menuCanvas.Get<CanvasScaleManager>();
    // Built after the panel, so the guide opens over it.
    panel.HelpGuide = &HelpOverlayTemplate::Build(menuCanvas);
    panel.AddButtonAction(opener, [&panel] { panel.ToggleVisibility(); });

    auto* session = panel.Owner().AddComponent<TableSession>();
    session->manager = &manager;
    session->detailsWindows = menuCanvas.GetInChildren<DetailsWindows>(true);
    if (Notifier* notifier = manager.notifier.Get())
        if (fw::Button* carryOn = notifier->continueBtnSaveError.Get())
            panel.AddButtonAction(*carryOn, [&panel] { panel.SaveErrorContinue(); });
    manager.optionsPanel = &panel;
    panel.InitPreferences(session);
    OpenConsoleOnAccessCode(panel, manager);
}

// Once, as the code comes together: the console then takes the panel's
// place, and settings kept at the code from an earlier visit open nothing.
void TableOptionsAddition::OpenConsoleOnAccessCode(OptionsPanel& panel, TabletopManager& manager) {
    auto codeWasSet = std::make_shared<bool>(panel.IsSecretCode());
    panel.onSettingMoved = [&panel, table = fw::Ref<TabletopManager>(&manager), codeWasSet] {
        const bool codeSet = panel.IsSecretCode();
        if (codeSet && !*codeWasSet)
            if (TabletopManager* live = table.Get())
                live->OpenDebug(true);
        *codeWasSet = codeSet;
    };
}

// A round plate of three bars, left of the speed buttons and a thumb's width
// away from them: the toasts come in at the top right.
fw::Button& TableOptionsAddition::BuildSettingsButton(fw::GameObject& menuCanvas) {
    const fw::Vec2 size = GameSceneTemplate::SpeedButtonSize;
    const float x = -(size.x * 1.5f + GameSceneTemplate::Margin * 2.5f);
    fw::Image* plate = Picture(SettingsButtonName, menuCanvas,
                               Placement::At({0.5f, 1.0f}, {x, -GameSceneTemplate::Margin}, size),
                               GameSceneTemplate::Plate, static_cast<int>(size.x / 2), true);
    for (int bar = -1; bar <= 1; ++bar)
        Picture("Bar" + std::to_string(bar + 1), plate->Owner(),
                Placement::Centred({0, BarStep * static_cast<float>(bar)}, BarSize), GameSceneTemplate::Ink,
                static_cast<int>(BarSize.y / 2));
    plate->Owner().AddComponent<MinimumTouchSize>();
    return *plate->Owner().AddComponent<fw::Button>();
}

} // namespace kestal
