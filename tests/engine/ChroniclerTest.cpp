/*
 * Feeds cards, names, endings and door entries to the chronicler and checks the two places where
 * it leaves its findings: the character's future legacy records and the achievements sent to the
 * storefront. Cards are reported in one of two ways, singly as they are placed on the table, or
 * all together from the registered stack managers when the game ends. Records not touched by a
 * test keep the character's defaults, which is how the tests show that nothing was written.
 */
#include "engine/Chronicler.h"

#include "engine/Character.h"
#include "engine/SeededRandomSource.h"
#include "tests/support/RecordingStorefront.h"
#include "tests/support/RulesTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestal {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Record = LegacyEventRecordId;

class ChroniclerTest : public test::RulesTest {
protected:
    void SetUp() override {
        content.AddElement("grimoire", {{"text", 1}, {"tool", 1}});
        content.AddElement("treatise", {{"text", 1}});
        content.AddElement("longing", {{"desire", 1}, {"powermarks", 1}, {"sensationmarks", 1}});
        // This card and the next differ around the limit for umber, 10 against 9. The summoned
        // aspect is present here at level 0, and still brings the summoning achievement.
        content.AddElement("saint", {{"follower", 1}, {"exalted", 1}, {"umber", 10}, {"summoned", 0}});
        content.AddElement("almost", {{"follower", 1}, {"exalted", 1}, {"umber", 9}});
        content.AddElement("lodge", {{"society", 1}, {"venerationrusset", 1}, {"venerationumber", 1}});
        content.AddElement("exalt", {{"follower", 1}, {"exalted", 1}});
        content.AddElement("disciple_a", {{"follower", 1}, {"disciple", 1}});
        content.AddElement("disciple_b", {{"follower", 1}, {"disciple", 1}});
        content.AddElement("hired", {{"follower", 1}, {"hireling", 1}, {"exalted", 1}});
        content.AddElement("ghost", {{"follower", 1}, {"summoned", 1}, {"exalted", 1}});
        BuildContent();
        table = MakeContainer(test::ContainerKind::Table);
    }

    // Adds a card and reports its placement, as two separate steps. The mark for an already
    // chronicled placement belongs to the stack, so reporting the same stack again finds it set.
    std::shared_ptr<test::FakeElementStack> Place(const std::string& id) {
        auto stack = std::dynamic_pointer_cast<test::FakeElementStack>(
            table->GetElementStacksManager().AddAndReturnStack(id, 1, Source::Existing(),
                                                               Context(Context::ActionSource::Unknown)));
        chronicler.TokenPlacedOnTabletop(*stack, stack->PlacementAlreadyChronicled);
        return stack;
    }
    std::string Future(Record record) const {
        return character.GetFutureLegacyEventRecord(record).value_or("");
    }

    Character character{nullptr};
    std::shared_ptr<test::RecordingStorefront> storefront = std::make_shared<test::RecordingStorefront>();
    // Has to stay below the character and the storefront, because members are initialised in the
    // order of their declaration and this one uses both.
    Chronicler chronicler{character, *BuildContent(), storefront, std::make_shared<SeededRandomSource>(3)};
    std::unique_ptr<test::FakeTokenContainer> table;
};

TEST_F(ChroniclerTest, BookAndToolAreRecordedOncePerCard) {
    auto grimoire = Place("grimoire");
    EXPECT_EQ(Future(Record::LastBook), "grimoire");
    EXPECT_EQ(Future(Record::LastTool), "grimoire");
    Place("treatise");
    // Without the mark on the stack, this second report would turn the last book back from the
    // treatise to the grimoire.
    chronicler.TokenPlacedOnTabletop(*grimoire, grimoire->PlacementAlreadyChronicled);
    EXPECT_EQ(Future(Record::LastBook), "treatise");
}

TEST_F(ChroniclerTest, PowerDesireWinsOverSensation) {
    // The card bears both power marks and sensation marks, so the chronicler has to choose between
    // two desires.
    Place("longing");
    EXPECT_EQ(Future(Record::LastDesire), "ascensionpowera");
}

TEST_F(ChroniclerTest, ExaltedPrincipleAboveNineReportsItsAchievement) {
    Place("saint");
    Place("almost");
    // Both achievements come from the saint. The other card is exalted too, but its umber of 9
    // doesn't exceed nine, so it adds nothing.
    EXPECT_THAT(storefront->achievements, ElementsAre("A_SUMMON_GENERIC", "A_PROMOTED_EXALTED_UMBER"));
}

TEST_F(ChroniclerTest, CultRecordsItselfAndTheFirstVenerationOnly) {
    Place("lodge");
    EXPECT_EQ(Future(Record::LastCult), "lodge");
    // The lodge has two venerations, russet and umber, yet only russet is reported.
    EXPECT_THAT(storefront->achievements, ElementsAre("A_CULT_RUSSET"));
}

TEST_F(ChroniclerTest, BlankNameRecordsNothing) {
    // A name made up only of spaces counts as blank, so the default stays until a real name
    // arrives.
    chronicler.CharacterNameChanged("  ");
    EXPECT_EQ(Future(Record::LastCharacterName), "R.O. Razavive");
    chronicler.CharacterNameChanged("Ada");
    EXPECT_EQ(Future(Record::LastCharacterName), "Ada");
}

TEST_F(ChroniclerTest, ExaltedFollowerBeatsDisciplesAtTheEnd) {
    // The cards are added without Place, so no placement is chronicled and only the end of the
    // game can write the follower. The hired and the summoned card are exalted as well, and must
    // be passed over for all that.
    for (const char* id : {"disciple_a", "exalt", "disciple_b", "hired", "ghost"})
        table->GetElementStacksManager().AddAndReturnStack(id, 1, Source::Existing(),
                                                           Context(Context::ActionSource::Unknown));
    // Each seed gives the chronicler a different run of random numbers, and the exalted follower
    // has to win whichever it gets.
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        Chronicler shuffled(character, *compendium, storefront, std::make_shared<SeededRandomSource>(seed));
        shuffled.ChronicleGameEnd({}, catalogue->GetRegisteredStackManagers(),
                                  *compendium->GetEndingById("none"));
        EXPECT_EQ(Future(Record::LastFollower), "exalt") << "seed " << seed;
    }
}

TEST_F(ChroniclerTest, OnlyHirelingsAndSummonedLeaveTheFollowerAlone) {
    for (const char* id : {"hired", "ghost"})
        table->GetElementStacksManager().AddAndReturnStack(id, 1, Source::Existing(),
                                                           Context(Context::ActionSource::Unknown));
    chronicler.ChronicleGameEnd({}, catalogue->GetRegisteredStackManagers(),
                                *compendium->GetEndingById("none"));
    // Both cards are followers and exalted, but neither qualifies, so the default follower stays.
    EXPECT_EQ(Future(Record::LastFollower), "rose_b");
}

TEST_F(ChroniclerTest, MajorVictoryAlsoOpensTheHighGate) {
    Ending ending("win", "", "", "", EndingFlavour::Grand, "", "A_ENDING_MAJORCORALVICTORY");
    chronicler.ChronicleGameEnd({}, {}, ending);
    // An ending without an achievement id reports nothing, so the two achievements below both come
    // from the victory.
    Ending plain("lose", "", "", "", EndingFlavour::Pale, "", std::nullopt);
    chronicler.ChronicleGameEnd({}, {}, plain);
    EXPECT_THAT(storefront->achievements, ElementsAre("A_ENDING_MAJORCORALVICTORY", "A_VODERU_HIGHGATE"));
}

TEST_F(ChroniclerTest, EachDoorHasItsAchievement) {
    chronicler.ChronicleVoderuEntry(PortalEffect::EastDoor);
    // The value for no portal has no achievement and is passed over without an error.
    chronicler.ChronicleVoderuEntry(PortalEffect::None);
    EXPECT_THAT(storefront->achievements, ElementsAre("A_VODERU_EASTDOOR"));
}

} // namespace
} // namespace kestal
