/*
 * Puts the developer console into the game scene and carries out the console's requests that need
 * the table. AddTo builds the console and leaves pointers to it with the table; OnStart then gives
 * it the run's services and registers it as the debug input. From there OnUpdate keeps the
 * placement overlay in step with the console, and OnDestroy withdraws the registration.
 */
#include "devtools/console/DebugToolsHost.h"

#include "content/services/Registry.h"
#include "devtools/console/DebugTools.h"
#include "devtools/console/DebugToolsTemplate.h"
#include "devtools/views/ChoreographerDebugView.h"
#include "engine/IStorefront.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "game/HotkeyWatcher.h"
#include "game/IDoomMusic.h"
#include "game/TabletopManager.h"
#include "tabletop/Choreographer.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"

namespace kestal {

GameSceneTemplate::SceneAdditions DebugToolsHost::SceneAdditions() {
    if (!DebugTools::Built())
        return {};
    return {[](TabletopManager& manager, fw::GameObject&) { AddTo(manager); }};
}

void DebugToolsHost::AddTo(TabletopManager& manager) {
    DebugTools* console = DebugToolsTemplate::Build();
    // The dice are made as the table starts, so the queue is handed over
    // before that.
    manager.rollOverride = console->RollOverride();
    manager.debugTools = console;
    if (HotkeyWatcher* hotkeys = manager.hotkeyWatcher.Get())
        hotkeys->debugConsole = console;
    auto* host = fw::GameObject::Create(ObjectName)->AddComponent<DebugToolsHost>();
    // OnStart reads both references, so they must be set before the host starts.
    host->_manager = &manager;
    host->_console = console;
}

// Started after the table, which was made before this host.
void DebugToolsHost::OnStart() {
    TabletopManager* manager = _manager.Get();
    DebugTools* console = _console.Get();
    // Without a heart or a tabletop the host stays idle: nothing is registered, no overlay is
    // made, and OnDestroy finds nothing of its own to withdraw.
    Heart* heart = manager ? manager->TheHeart() : nullptr;
    if (!heart || !console || !manager->tabletop)
        return;
    console->Initialise(manager->Services(), *heart, *this);
    Registry registry;
    // The registry takes shared ownership, so the pointer comes from the console's own shared
    // owner and not from a new one.
    const auto input = std::static_pointer_cast<DebugTools>(console->shared_from_this());
    registry.Register<IDebugInput>(input);
    _registeredInput = input.get();
    if (auto choreographer = registry.TryRetrieve<Choreographer>()) {
        _placementView = ChoreographerDebugView::Attach(choreographer, *manager->tabletop);
        _placementView->Owner().SetActive(false);
    }
}

void DebugToolsHost::OnUpdate() {
    const DebugTools* console = _console.Get();
    ChoreographerDebugView* view = _placementView.Get();
    const bool open = console && console->IsActive();
    // Compares first, so the overlay is switched only when the console has opened or closed since
    // the last update.
    if (view && view->Owner().IsActiveSelf() != open)
        view->Owner().SetActive(open);
}

// The registry outlives the scene; a click after it must not reach a
// console that is gone.
void DebugToolsHost::OnDestroy() {
    Registry registry;
    const auto registered = registry.TryRetrieve<IDebugInput>();
    // A console registered since by another host has a different address and stays in place.
    if (registered && registered.get() == _registeredInput)
        registry.Register<IDebugInput>(nullptr);
}

// No null is handled here: the console receives this host in OnStart, after the manager and its
// tabletop were found.
ITokenContainer& DebugToolsHost::Table() {
    return *_manager->tabletop;
}

// A stack that is no ElementStackToken, or a scene without a choreographer, leaves the table as it
// is.
void DebugToolsHost::ArrangeOnTable(IElementStack& stack) {
    auto* card = dynamic_cast<ElementStackToken*>(&stack);
    auto choreographer = Registry().TryRetrieve<Choreographer>();
    if (card && choreographer)
        choreographer->ArrangeTokenOnTable(*card, Context(Context::ActionSource::Debug));
}

void DebugToolsHost::PlayNextTrack() {
    TabletopManager* manager = _manager.Get();
    if (IDoomMusic* music = manager ? manager->backgroundMusic.Get() : nullptr)
        music->PlayNextClip();
    else
        fw::GameLog::Log("No music plays on this table", fw::MessageLevel::Warning);
}

void DebugToolsHost::SetAchievement(const std::string& achievementId, bool unlocked) {
    if (auto storefront = Registry().TryRetrieve<IStorefront>())
        storefront->SetAchievementForCurrentStorefronts(achievementId, unlocked);
    else
        fw::GameLog::Log("No storefront takes achievements in this scene", fw::MessageLevel::Warning);
}

} // namespace kestal
