/*
 * Checks the state kept between two runs: the ending reached, the defunct character, the legacies
 * on offer and the version. Tests fill it through the static setters of CrossSceneState, then ask
 * for a SaveTree and compare its entries. Because the state is static, the fixture resets it
 * around each test and sets the version afresh, and the tests take their legacies and endings from
 * a small compendium built in SetUp.
 */
#include "saves/CrossSceneState.h"

#include "content/model/Ending.h"
#include "content/model/Legacy.h"
#include "content/model/MetaInfo.h"
#include "engine/Character.h"
#include "saves/ApplicationException.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/StaticServices.h"

#include <gtest/gtest.h>

namespace kestal::test {
namespace {

class CrossSceneStateTest : public ::testing::Test {
protected:
    // The reset comes first, so a test starts from the version set here and not from whatever an
    // earlier test left behind.
    void SetUp() override {
        ResetStaticServices();
        CrossSceneState::SetMetaInfo(std::make_shared<MetaInfo>(VersionNumber("2026.12.a.7")));
        _builder.AddLegacy("apprentice");
        _builder.AddLegacy("scholar");
        _builder.AddEnding("drowned");
        _compendium = _builder.Build();
    }
    void TearDown() override { ResetStaticServices(); }

    std::shared_ptr<Legacy> LegacyNamed(const std::string& id) const {
        return _compendium->GetLegacyById(id);
    }

    CompendiumBuilder _builder;
    std::shared_ptr<Compendium> _compendium;
};

TEST_F(CrossSceneStateTest, WithoutEndingOrDefunctCharacterOnlyMetaInfoAndLegaciesAreSaved) {
    CrossSceneState::SetAvailableLegacies({LegacyNamed("apprentice"), LegacyNamed("scholar")});
    const SaveTree save = CrossSceneState::GetSaveDataForCrossSceneState(nullptr);
    // Comparing the whole tree also proves that the entries for an ending and a defunct character
    // are absent, not merely empty. A legacy is saved with its id as both key and value.
    EXPECT_EQ(save,
              (SaveTree{{"metainfo", {{"VERSIONNUMBER", "2026.12.a.7"}}},
                        {"availablelegacies", {{"apprentice", "apprentice"}, {"scholar", "scholar"}}}}));
}

TEST_F(CrossSceneStateTest, AnActiveLegacyIsTheOnlyOneSaved) {
    CrossSceneState::SetAvailableLegacies({LegacyNamed("apprentice"), LegacyNamed("scholar")});
    // Two legacies are on offer, but the one passed in replaces the whole list.
    const SaveTree save = CrossSceneState::GetSaveDataForCrossSceneState(LegacyNamed("scholar"));
    EXPECT_EQ(save["availablelegacies"], (SaveTree{{"scholar", "scholar"}}));
}

TEST_F(CrossSceneStateTest, EndingAndDefunctCharacterAreSavedWithTheFutureRecords) {
    auto character = std::make_shared<Character>(LegacyNamed("apprentice"));
    character->SetName("Ilse Varro");
    character->SetFutureLegacyEventRecord(LegacyEventRecordId::LastBook, "salt_atlas");
    CrossSceneState::SetDefunctCharacter(character);
    CrossSceneState::SetCurrentEnding(_compendium->GetEndingById("drowned"));
    CrossSceneState::SetAvailableLegacies({LegacyNamed("apprentice")});

    const SaveTree save = CrossSceneState::GetSaveDataForCrossSceneState(nullptr);
    EXPECT_EQ(save["currentending"], "drowned");
    EXPECT_EQ(save["defunctCharacterDetails"]["name"], "Ilse Varro");
    // The record is stored under the name of its enum value, so renaming LastBook would change the
    // save format.
    EXPECT_EQ(save["defunctCharacterDetails"]["futureLevers"]["LastBook"], "salt_atlas");
    EXPECT_EQ(CrossSceneState::GetDefunctCharacterName(), "Ilse Varro");
}

TEST_F(CrossSceneStateTest, RefusesWhatWouldCorruptTheSave) {
    // Without a defunct character the name is an empty string, and asking for it does not throw.
    EXPECT_EQ(CrossSceneState::GetDefunctCharacterName(), "");
    try {
        CrossSceneState::GetSaveDataForCrossSceneState(nullptr);
        FAIL() << "a between-runs save without legacies was built";
    } catch (const ApplicationException& error) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: the message may go on after the quoted sentence.
        EXPECT_EQ(std::string(error.what())
                      .rfind("Tried to save game with no available legacies. This should never "
                             "happen, and if it does, it'll corrupt your save.",
                             0),
                  0u);
    }
    // The inner catch compares the message and rethrows, so the outer check can still see the
    // exception's type. Both the wording and the type are pinned this way.
    EXPECT_THROW(
        {
            try {
                CrossSceneState::SetCurrentEnding(nullptr);
            } catch (const ApplicationException& error) {
                EXPECT_STREQ(error.what(), "Guard clause: use ClearEndingAndLegacies to set ending to null");
                throw;
            }
        },
        ApplicationException);
}

TEST_F(CrossSceneStateTest, RestartingIsRemembered) {
    CrossSceneState::RestartingGame();
    EXPECT_EQ(CrossSceneState::GameState(), GameState::Restarting);
    CrossSceneState::RestartedGame();
    EXPECT_EQ(CrossSceneState::GameState(), GameState::Normal);
}

} // namespace
} // namespace kestal::test
