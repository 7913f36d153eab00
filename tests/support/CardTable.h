#pragma once

#include "content/compendium/Compendium.h"
#include "engine/SituationsCatalogue.h"
#include "engine/StackManagersCatalogue.h"
#include "framework/gfx/Vec2.h"
#include "tests/support/FakeNotifier.h"
#include "tests/support/FakeTabletopManager.h"
#include "tests/support/RecordingSfxPlayer.h"

#include <memory>
#include <string>
#include <vector>

namespace kestal {
class Choreographer;
class ElementStackToken;
class Limbo;
class TabletopTokenContainer;
namespace fw {
class GameObject;
}
} // namespace kestal

namespace kestal::test {

// A table for scene tests of cards, wired as the game scene wires its own:
// the table template under the table camera at its default zoom, the card
// templates, limbo, the drag layer, the choreographer and the prefab
// factory, with the services a card reaches registered (the content, the
// stacks and situations catalogues, a recording notifier, the fake tabletop
// manager) and
// every sound recorded. The string table and the art are the shipped ones,
// in the given culture. Make it after the scene driver, which resets the
// frame services it builds on; it puts the registry and the drag back on
// destruction.
class CardTable {
public:
    explicit CardTable(std::shared_ptr<Compendium> content, const std::string& culture = "en");
    ~CardTable();
    CardTable(const CardTable&) = delete;
    CardTable& operator=(const CardTable&) = delete;

    // A new card of the element lying on the table at a table position.
    ElementStackToken& Place(const std::string& elementId, int quantity, fw::Vec2 at);
    TabletopTokenContainer& Table() const;
    Limbo& TheLimbo() const;
    fw::GameObject& DragLayer() const;
    // The live cards of the element on the table, in the table's order.
    std::vector<ElementStackToken*> CardsOnTable(const std::string& elementId) const;

    std::shared_ptr<Compendium> compendium;
    std::shared_ptr<StackManagersCatalogue> stackManagers = std::make_shared<StackManagersCatalogue>();
    std::shared_ptr<SituationsCatalogue> situations = std::make_shared<SituationsCatalogue>();
    std::shared_ptr<FakeNotifier> notifier = std::make_shared<FakeNotifier>();
    std::shared_ptr<RecordingSfxPlayer> sounds = std::make_shared<RecordingSfxPlayer>();
    std::shared_ptr<FakeTabletopManager> tabletopManager;
    std::shared_ptr<Choreographer> choreographer;

private:
    fw::GameObject* _table = nullptr;
    fw::GameObject* _limbo = nullptr;
};

} // namespace kestal::test
