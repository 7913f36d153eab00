// The text of a save is what every earlier build of the game reads back, so
// the same table must always be written as the same bytes. The expected text
// is kept beside this test; a table of 40 cards already has every kind of
// entry a save holds, and more keys per map than a small map scans. The
// fakes' location ids count up across a test program, so each is renumbered
// by its first appearance before the texts are compared.
#include "content/json/SimpleJsonImporter.h"
#include "framework/Files.h"
#include "framework/JsonWriter.h"
#include "framework/Random.h"
#include "saves/GameDataImporter.h"
#include "tests/support/ArtefactFolder.h"
#include "tests/support/RulesTest.h"
#include "tests/support/saves/LateRunTable.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <regex>

namespace kestal::test {
namespace {

class SaveTextTest : public RulesTest {};

std::string WithFakeIdsInOrder(const std::string& text) {
    static const std::regex fakeId("00000000-0000-4000-8000-[0-9a-f]{12}");
    std::map<std::string, std::size_t> numbers;
    std::string renumbered;
    std::size_t from = 0;
    for (auto found = std::sregex_iterator(text.begin(), text.end(), fakeId); found != std::sregex_iterator();
         ++found) {
        const std::size_t number = numbers.emplace(found->str(), numbers.size() + 1).first->second;
        renumbered.append(text, from, static_cast<std::size_t>(found->position()) - from);
        renumbered += "fake-id-" + std::to_string(number);
        from = static_cast<std::size_t>(found->position() + found->length());
    }
    renumbered.append(text, from);
    return renumbered;
}

// Writes the late run of the given size and compares it with the pinned
// text of that name; a changed text is kept among the artefacts.
void ExpectPinnedText(int tableStacks, const std::string& fixture) {
    fw::Random::Seed(25);
    const auto lateRun = LateRunTable::Content();
    const auto table = LateRunTable::Played(lateRun, tableStacks);
    const std::string text = WithFakeIdsInOrder(fw::JsonWriter::Write(LateRunTable::Export(*table)));

    const std::filesystem::path expected =
        std::filesystem::path(KESTAL_SOURCE_DIR) / "tests/saves/fixtures" / fixture;
    const std::optional<std::string> pinned = fw::ReadAllText(expected);
    ASSERT_TRUE(pinned) << expected;
    if (text != *pinned) {
        const std::filesystem::path written = ArtefactFolder() / fixture;
        fw::WriteFileAtomically(written, text);
        FAIL() << "the save text changed; it is written to " << written;
    }
}

TEST_F(SaveTextTest, ALateRunTableIsWrittenAsTheSameBytes) {
    ExpectPinnedText(40, "late_run_40_cards.json");
}

// A crowded table: hundreds of members in one map, as a long run has.
TEST_F(SaveTextTest, ACrowdedTableIsWrittenAsTheSameBytes) {
    ExpectPinnedText(300, "late_run_300_cards.json");
}

// A load rebuilds the board the text was written from: loaded onto a fresh
// table, the crowded late run is written as the same text again.
TEST_F(SaveTextTest, ACrowdedTableLoadsBackToTheSameText) {
    fw::Random::Seed(25);
    const auto lateRun = LateRunTable::Content();
    const std::string saved =
        fw::JsonWriter::Write(LateRunTable::Export(*LateRunTable::Played(lateRun, 300)));
    const auto loaded = LateRunTable::Empty(lateRun);
    const std::optional<JsonMap> save = SimpleJsonImporter::Import(saved, false);
    ASSERT_TRUE(save);
    GameDataImporter(lateRun).ImportSavedGameToState(loaded->manager->Table(), *loaded->character, *save);
    EXPECT_EQ(WithFakeIdsInOrder(fw::JsonWriter::Write(LateRunTable::Export(*loaded))),
              WithFakeIdsInOrder(saved));
}

} // namespace
} // namespace kestal::test
