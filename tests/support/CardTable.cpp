/*
 * Builds a table scene around one set of shared services, which tests reach through the members
 * and game code through the registry. The constructor registers content and catalogues first, then
 * spawns the table, then adds limbo and the services built on the table. The accessors look up
 * their component or child object on each use, so they work only after the spawn. Place and
 * CardsOnTable both go through the table's stacks manager.
 */
#include "tests/support/CardTable.h"

#include "content/language/LanguageTable.h"
#include "content/services/Registry.h"
#include "engine/SoundEffects.h"
#include "framework/Assets.h"
#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/gfx/Camera.h"
#include "framework/ui/UiRect.h"
#include "tabletop/Choreographer.h"
#include "tabletop/PrefabFactory.h"
#include "tabletop/cards/CardTemplate.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/Limbo.h"
#include "tabletop/containers/TabletopTemplate.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/tokens/DraggableHolder.h"

#include <filesystem>

namespace kestal::test {

CardTable::CardTable(std::shared_ptr<Compendium> content, const std::string& culture)
    : compendium(std::move(content)) {
    fw::Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "resources");
    LanguageTable::LoadCulture(culture);
    SoundEffects::SetPlayer(sounds);
    // A short-lived handle: what it registers stays reachable through other Registry objects until
    // ResetForTests.
    Registry registry;
    registry.Register<ICompendium>(compendium);
    registry.Register<StackManagersCatalogue>(stackManagers);
    registry.Register<SituationsCatalogue>(situations);
    tabletopManager = std::make_shared<FakeTabletopManager>(compendium, *situations);
    registry.Register<ITabletopManager>(tabletopManager);
    registry.Register<INotifier>(notifier);

    // Spawn below finds the table by its template name, so registration comes first.
    CardTemplate::Register();
    TabletopTemplate::Register();
    fw::Camera::Main()->position = {0, 0, -TabletopTemplate::DefaultCameraDistance};
    _table = fw::Blueprints::Spawn(TabletopTemplate::TemplateName);
    registry.Register<IDraggableHolder>(
        std::make_shared<DraggableHolder>(*_table->FindChild("DragLayer")->Get<fw::UiRect>()));

    _limbo = fw::GameObject::Create("Limbo");
    auto* limbo = _limbo->AddComponent<Limbo>();
    limbo->Initialise();
    // The cast shares the component's existing ownership; a new shared_ptr made from the raw
    // pointer would delete it a second time.
    registry.Register<Limbo>(std::static_pointer_cast<Limbo>(limbo->shared_from_this()));

    TabletopTokenContainer& table = Table();
    table.Initialise();
    choreographer = std::make_shared<Choreographer>(table);
    registry.Register<Choreographer>(choreographer);
    fw::GameObject::Create("PrefabFactory")->AddComponent<PrefabFactory>()->tabletop = &table;
}

// The members are destroyed after this body, so the services they hold are still alive during the
// resets.
CardTable::~CardTable() {
    DraggableToken::ResetForTests();
    SoundEffects::ResetForTests();
    Registry::ResetForTests();
}

ElementStackToken& CardTable::Place(const std::string& elementId, int quantity, fw::Vec2 at) {
    auto stack = Table().GetElementStacksManager().AddAndReturnStack(elementId, quantity, Source::Fresh(),
                                                                     Context(Context::ActionSource::Loading));
    // Throws std::bad_cast if the manager returns a stack that is not a card.
    auto& card = dynamic_cast<ElementStackToken&>(*stack);
    card.RectTransform().SetAnchoredPosition(at);
    // Matches the anchored position, so the two agree from the start.
    card.lastTablePos = at;
    return card;
}

TabletopTokenContainer& CardTable::Table() const {
    return *_table->FindChild("TableLevel")->Get<TabletopTokenContainer>();
}

Limbo& CardTable::TheLimbo() const {
    return *_limbo->Get<Limbo>();
}

fw::GameObject& CardTable::DragLayer() const {
    return *_table->FindChild("DragLayer");
}

std::vector<ElementStackToken*> CardTable::CardsOnTable(const std::string& elementId) const {
    std::vector<ElementStackToken*> cards;
    // The cast gives null for stacks of another type, which are skipped; the pointers returned own
    // nothing.
    for (const auto& stack : Table().GetElementStacksManager().GetStacks())
        if (auto* card = dynamic_cast<ElementStackToken*>(stack.get()); card && card->EntityId() == elementId)
            cards.push_back(card);
    return cards;
}

} // namespace kestal::test
