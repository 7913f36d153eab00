/*
 * Drops cards on a closed verb token and checks whether its situation takes or refuses them. The
 * fixture joins a real situation controller and heart to a doubled token and a faked window, all
 * on one card table. A test holds a card over the token, reads the glow, lets go, and then looks
 * at the situation's starting stacks and at what is left on the table. The services hold plain
 * pointers to the other members, so the order in which those are declared matters.
 */
#include "content/services/Registry.h"
#include "engine/Character.h"
#include "engine/Heart.h"
#include "engine/SituationController.h"
#include "engine/SituationCreationCommand.h"
#include "engine/SituationsCatalogue.h"
#include "engine/TableServices.h"
#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/support/CardTable.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/FakeSituationDetails.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/ScriptedDice.h"
#include "tests/support/VerbTokenDouble.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestal {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;
using Pointer = test::SceneDriver::Pointer;

// The verb's slot requires heat 1: ash has exactly that and fits, stone has no aspects and is
// refused. The legacy is there for the character, which is built from it.
std::shared_ptr<Compendium> VerbContent() {
    test::CompendiumBuilder content;
    content.AddElement("ash", {{"heat", 1}});
    content.AddElement("stone");
    content.AddElement("dropzone");
    auto slot = std::make_shared<SlotSpecification>("fire");
    slot->Required = {{"heat", 1}};
    content.AddVerb("work").SetPrimarySlotSpecification(slot);
    content.AddLegacy("start");
    return content.Build();
}

// A closed verb token on the table whose situation takes cards with heat.
class CardOnVerbSceneTest : public ::testing::Test {
protected:
    CardOnVerbSceneTest() : table(VerbContent()) {
        Registry().Register<Character>(character);
        verb = &test::VerbTokenDouble::Create(table.Table().Owner(), "work", {250, 0});
        window = std::make_shared<test::FakeSituationDetails>(table.compendium, nullptr);
        situation = std::make_shared<SituationController>(services);
        // The situation starts unstarted, tied to the token the cards are dropped on and to the
        // window it opens.
        situation->Initialise(SituationCreationCommand(table.compendium->GetVerbById("work"), nullptr,
                                                       SituationState::Unstarted),
                              verb->Shared(), window, *heart);
        driver.Frame();
    }
    // Retires the situation while the heart, the table and the services still exist; the members
    // are destroyed only after this body has run.
    ~CardOnVerbSceneTest() override { situation->Retire(); }

    // Members are built from here downwards: the character needs the table's content, the services
    // point to the character, the dice and the table's parts, and the heart takes the services.
    // Moving one above what it uses would hand it something not yet built.
    test::SceneDriver driver;
    test::CardTable table;
    std::shared_ptr<Character> character =
        std::make_shared<Character>(table.compendium->GetLegacyById("start"));
    test::ScriptedDice dice;
    TableServices services{table.compendium.get(),      character.get(),        &dice,
                           table.tabletopManager.get(), table.situations.get(), table.stackManagers.get(),
                           table.notifier.get()};
    std::shared_ptr<Heart> heart = std::make_shared<Heart>(services);
    std::shared_ptr<test::FakeSituationDetails> window;
    std::shared_ptr<SituationController> situation;
    test::VerbTokenDouble* verb = nullptr;
};

TEST_F(CardOnVerbSceneTest, ACardTheSituationTakesGoesInAndOpensItsWindow) {
    // Two cards in one stack, to show that the slot takes just one of them.
    ElementStackToken& ash = table.Place("ash", 2, {-250, 0});
    driver.DragAndHold(&ash.Owner(), &verb->Owner(), Pointer::Finger());
    EXPECT_TRUE(verb->glowing);
    driver.Release(Pointer::Finger());

    EXPECT_THAT(situation->GetStartingStacks(), SizeIs(1));
    // The very token that was dragged goes in, so the one card left on the table is a different
    // token. The cast makes both sides pointers to the same interface before they are compared.
    EXPECT_EQ(situation->GetStartingStacks().front().get(), static_cast<IElementStack*>(&ash));
    EXPECT_TRUE(situation->IsOpen);
    EXPECT_FALSE(verb->glowing);
    // One card went in; the other stays on the table.
    ASSERT_THAT(table.CardsOnTable("ash"), SizeIs(1));
    EXPECT_EQ(table.CardsOnTable("ash").front()->Quantity(), 1);
    EXPECT_FALSE(DraggableToken::itemBeingDragged);
}

TEST_F(CardOnVerbSceneTest, ACardTheSituationRefusesGoesBackToTheTable) {
    ElementStackToken& stone = table.Place("stone", 1, {-250, 0});
    driver.DragAndHold(&stone.Owner(), &verb->Owner(), Pointer::Finger());
    // The missing glow tells the player of the refusal while the card is still held.
    EXPECT_FALSE(verb->glowing);
    driver.Release(Pointer::Finger());
    EXPECT_THAT(situation->GetStartingStacks(), IsEmpty());
    EXPECT_FALSE(situation->IsOpen);
    // Refused, the card belongs to the table again and lies exactly where it was picked up.
    EXPECT_EQ(stone.Owner().Parent(), &table.Table().Owner());
    EXPECT_EQ(stone.RectTransform().AnchoredPosition(), (fw::Vec2{-250, 0}));
}

} // namespace
} // namespace kestal
