/*
 * Checks how a table in play becomes a save tree, and when the exporter declines to make one.
 * SetUp builds content and a table; a test adds cards, situations or decks to it, and Export hands
 * these to GameDataExporter, which returns a tree or nothing and sends one analytics report. The
 * last test sends the same kind of refused game through GameSaveManager, to show that neither the
 * slot's file nor the cloud is touched.
 */
#include "saves/GameDataExporter.h"

#include "content/model/MetaInfo.h"
#include "content/services/Registry.h"
#include "engine/DeckInstance.h"
#include "engine/SituationController.h"
#include "framework/Analytics.h"
#include "tests/saves/SaveTableTest.h"

#include <gtest/gtest.h>

namespace kestal::test {
namespace {

class GameDataExporterTest : public SaveTableTest {
protected:
    // Elements, decks, verbs and legacies are added before BuildContent, and the table comes last
    // because it needs the built content.
    void SetUp() override {
        SaveTestFolder::SetUp();
        content.AddElement("fragment");
        content.AddElement("introjob_letter");
        content.AddElement("reason").Lifetime = 30;
        content.AddDeck("rumours", {"fragment"});
        content.AddVerb("study").SetPrimarySlotSpecification(std::make_shared<SlotSpecification>("primary"));
        content.AddLegacy("L1");
        BuildContent();
        SetUpTable(_played);
    }

    std::optional<SaveTree> Export() {
        // Both lists are named locals because the exporter takes their addresses; they have to
        // live until the call returns.
        const std::vector<std::shared_ptr<IElementStack>> stacks =
            _played->manager->TableStacks().GetStacks();
        const std::vector<std::shared_ptr<SituationController>> situations =
            _played->situations->GetRegisteredSituations();
        return GameDataExporter().GetSaveHashTable(MetaInfo(VersionNumber("2026.12.a.7")),
                                                   _played->character.get(), &stacks, &situations,
                                                   &_played->character->DeckInstances());
    }

    fw::ScopedAnalyticsCapture _analytics;
};

// How many situations, whether cards lie on the table, whether a deck is in
// play, whether a starting slot holds an "introjob" card, and whether the
// game is saved.
struct SoundnessCase {
    const char* name;
    int situations;
    bool tableCards;
    bool decks;
    bool introJob;
    bool saved;
};

class SaveSoundnessTest : public GameDataExporterTest, public ::testing::WithParamInterface<SoundnessCase> {};

TEST_P(SaveSoundnessTest, RefusesAGameThatLooksBroken) {
    const SoundnessCase& game = GetParam();
    for (int i = 0; i < game.situations; ++i)
        _played->Situation("study", nullptr, SituationState::Unstarted);
    if (game.tableCards)
        _played->OnTable("fragment", 1);
    if (game.decks)
        _played->character->DeckInstances().push_back(
            std::make_shared<DeckInstance>(compendium->GetDeckSpecById("rumours")));
    // Uses the first situation made above, so a case with this flag needs at least one situation.
    if (game.introJob) {
        const auto& first = _played->factory->Made().front();
        first.window->Slot(first.window->PrimarySlot(), _played->manager->Table().ProvisionElementStack(
                                                            "introjob_letter", 1, Source::Fresh(), ""));
    }

    EXPECT_EQ(Export().has_value(), game.saved);
    // Exactly one report is sent per export, whether the game is saved or refused.
    ASSERT_EQ(_analytics.Events().size(), 1u);
    const fw::AnalyticsRecord& report = _analytics.Events()[0];
    EXPECT_EQ(report.name, "autosave_report");
    // Parameters are checked by position, success at 0 and situations at 3, so reordering the
    // report breaks this test.
    EXPECT_EQ(report.params[0], (std::pair<std::string, fw::AnalyticsValue>{"success", game.saved}));
    EXPECT_EQ(report.params[3], (std::pair<std::string, fw::AnalyticsValue>{"situations", game.situations}));
}

// Two situations pass with no cards and no decks. Four situations with cards are refused unless a
// deck is in play or a starting slot holds the "introjob" card. Three situations are not covered,
// so the exact limit is not pinned here.
INSTANTIATE_TEST_SUITE_P(
    Games, SaveSoundnessTest,
    ::testing::Values(SoundnessCase{"TwoSituationsEmptyTable", 2, false, false, false, true},
                      SoundnessCase{"FourSituationsNoDecks", 4, true, false, false, false},
                      SoundnessCase{"FourSituationsIntroJob", 4, true, false, true, true},
                      SoundnessCase{"EverythingThere", 4, true, true, false, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(GameDataExporterTest, StacksAndSituationsWriteOnlyWhatTheyHave) {
    _played->OnTable("reason", 1)->SetLifetimeRemaining(12.2f);
    _played->Situation("study", nullptr, SituationState::Unstarted);

    const std::optional<SaveTree> save = Export();
    ASSERT_TRUE(save);
    // Just one stack was placed, so the first entry must be it, whatever key the exporter gave it.
    const SaveTree& stack = save->at("elementStacks").begin().value();
    // Lifetimes are saved as whole numbers rounded up: 12.2 becomes 13, where rounding to the
    // nearest would give 12.
    EXPECT_EQ(stack.at("lifetimeRemaining"), 13);
    EXPECT_FALSE(stack.contains("mutations"));
    EXPECT_FALSE(stack.contains("illuminations"));

    const SaveTree& situation = save->at("situations").begin().value();
    for (const char* key : {"situationWindowOpen", "situationWindowX", "situationWindowY", "situationWindowZ",
                            "verbId", "title", "state", "timeRemaining", "completioncount"})
        EXPECT_TRUE(situation.contains(key)) << key;
    // This situation has no recipe, cards or notes, and such entries are left out of the save
    // entirely, not written empty.
    for (const char* key : {"recipeId", "startingSlotElements", "ongoingSlotElements",
                            "situationStoredElements", "situationOutputStacks", "situationOutputNotes"})
        EXPECT_FALSE(situation.contains(key)) << key;
}

TEST_F(GameDataExporterTest, ARefusedSaveLeavesThePreviousFileAlone) {
    // Four situations, a card and no deck: the combination that the soundness cases above show to
    // be refused.
    for (int i = 0; i < 4; ++i)
        _played->Situation("study", nullptr, SituationState::Unstarted);
    _played->OnTable("fragment", 1);
    Registry().Register<MetaInfo>(std::make_shared<MetaInfo>(VersionNumber("2026.12.a.7")));
    const std::string previous = SaveText(true, "2026/01/01 10:00:00");
    WriteSlot(0, previous);

    // The importer may be null here because this test only saves.
    GameSaveManager manager(nullptr, std::make_shared<GameDataExporter>(), _cloud);
    GameSaveManager::SaveTask task =
        manager.SaveActiveGameAsync(_played->manager->Table(), _played->character, 0, false);
    EXPECT_EQ(RunToEnd(task), false);
    EXPECT_EQ(ReadSlot(0), previous);
    EXPECT_EQ(_cloud->Writes, 0);
}

} // namespace
} // namespace kestal::test
