#pragma once

#include "content/compendium/Compendium.h"
#include "engine/Character.h"
#include "engine/Heart.h"
#include "engine/SituationController.h"
#include "engine/TableServices.h"
#include "tests/situations/SlotsWindowDouble.h"
#include "tests/support/CardTable.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/ScriptedDice.h"
#include "tests/support/VerbTokenDouble.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kestal {

class ElementStackToken;
class RecipeSlot;

namespace test {

// Every slot-details request a tap makes.
class SlotDetailsNotifier : public FakeNotifier {
public:
    struct Shown {
        std::string slotId;
        bool greedy = false;
        bool consumes = false;
    };
    void ShowSlotDetails(const SlotSpecification& slot, bool highlightGreedy,
                         bool highlightConsumes) override {
        slotDetails.push_back({slot.Id, highlightGreedy, highlightConsumes});
    }
    void ShowDeckDetails(const IDeckSpec& deck, int quantity) override {
        deckDetails.push_back(deck.Id() + " " + std::to_string(quantity));
    }
    std::vector<Shown> slotDetails;
    std::vector<std::string> deckDetails;
};

// One situation of a verb on a card table, with its window's slots hosted
// by the test window on an interface canvas (1920 x 1080 before the
// interface size a phone starts with, matched by height) to the right of
// the table's cards. The window is open once the fixture is made.
class SlotsSceneTest : public ::testing::Test {
protected:
    static constexpr fw::Vec2 InterfaceReference{1920.0f / 1.25f, 1080.0f / 1.25f};
    static constexpr fw::Vec2 WindowPosition{260.0f, 0.0f};

    SlotsSceneTest(std::shared_ptr<Compendium> content, const std::string& verbId,
                   const std::string& culture = "en", SceneDriver::Options options = {});
    ~SlotsSceneTest() override;

    // The live slot of that object name, or null.
    RecipeSlot* Slot(const std::string& name) const;
    // Puts a new card of the element straight into a slot, as the save
    // importer would.
    ElementStackToken& PutInSlot(const std::string& elementId, int quantity, const std::string& slotName);
    // The element's cards on the table, counted by quantity.
    int OnTable(const std::string& elementId) const;

    SceneDriver driver;
    CardTable table;
    std::shared_ptr<SlotDetailsNotifier> notifier = std::make_shared<SlotDetailsNotifier>();
    std::shared_ptr<Character> character;
    ScriptedDice dice;
    TableServices services;
    std::shared_ptr<Heart> heart;
    fw::GameObject* canvas = nullptr;
    std::shared_ptr<SlotsWindowDouble> window;
    std::shared_ptr<SituationController> situation;
    VerbTokenDouble* verb = nullptr;
};

} // namespace test
} // namespace kestal
