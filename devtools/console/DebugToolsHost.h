#pragma once

#include "devtools/console/IDebugConsoleHost.h"
#include "framework/Component.h"
#include "framework/Ref.h"
#include "game/GameSceneTemplate.h"

namespace kestal {

class ChoreographerDebugView;
class DebugTools;
class IDebugInput;

// The developer console's place in the game scene. Its addition builds the
// console over the table and, before the scene starts, hands the table its
// roll queue for the dice and the hotkeys and the settings their way in; once
// the table has started (and only if it did: refused content starts no
// run), the console gets the run's services, a clicked card or verb reaches
// its field through the registry, and the overlay of the choreographer's
// placement search shows while the console is open.
class DebugToolsHost : public fw::Component, public IDebugConsoleHost {
public:
    static constexpr const char* ObjectName = "DebugToolsHost";

    // The additions of the developer tools to the game scene: the console,
    // or none in a build without the developer tools.
    static GameSceneTemplate::SceneAdditions SceneAdditions();
    static void AddTo(TabletopManager& manager);

    ITokenContainer& Table() override;
    void ArrangeOnTable(IElementStack& stack) override;
    // The table plays no music of its own yet: the button says so.
    void PlayNextTrack() override;
    void SetAchievement(const std::string& achievementId, bool unlocked) override;

    DebugTools* Console() const { return _console.Get(); }
    ChoreographerDebugView* PlacementView() const { return _placementView.Get(); }

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    fw::Ref<TabletopManager> _manager;
    fw::Ref<DebugTools> _console;
    fw::Ref<ChoreographerDebugView> _placementView;
    // What this host registered, to be taken back only if still there.
    const IDebugInput* _registeredInput = nullptr;
};

} // namespace kestal
