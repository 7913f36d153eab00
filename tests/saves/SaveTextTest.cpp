// The text of a save is what every earlier build of the game reads back, so
// the same table must always be written as the same bytes. The expected text
// is kept beside this test; a table of 40 cards already has every kind of
// entry a save holds, and more keys per map than a small map scans.
#include "framework/Files.h"
#include "framework/JsonWriter.h"
#include "framework/Random.h"
#include "tests/support/ArtefactFolder.h"
#include "tests/support/RulesTest.h"
#include "tests/support/saves/LateRunTable.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kestal::test {
namespace {

class SaveTextTest : public RulesTest {};

TEST_F(SaveTextTest, ALateRunTableIsWrittenAsTheSameBytes) {
    fw::Random::Seed(25);
    const auto content = LateRunTable::Content();
    const auto table = LateRunTable::Played(content, 40);
    const std::string text = fw::JsonWriter::Write(LateRunTable::Export(*table));

    const std::filesystem::path expected =
        std::filesystem::path(KESTAL_SOURCE_DIR) / "tests/saves/fixtures/late_run_40_cards.json";
    const std::optional<std::string> pinned = fw::ReadAllText(expected);
    ASSERT_TRUE(pinned) << expected;
    if (text != *pinned) {
        const std::filesystem::path written = ArtefactFolder() / "late_run_40_cards.json";
        fw::WriteFileAtomically(written, text);
        FAIL() << "the save text changed; it is written to " << written;
    }
}

} // namespace
} // namespace kestal::test
