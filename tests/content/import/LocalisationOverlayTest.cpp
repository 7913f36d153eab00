/*
 * Checks how translated fields are copied from an overlay onto a core entry. Each case gives three
 * JSON texts; the test reads core and overlay, copies the fields into the core tree in place and
 * compares it with the expected tree.
 */
#include "content/import/LocalisationOverlay.h"

#include "content/json/SimpleJsonImporter.h"
#include "framework/Log.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

struct OverlayCase {
    const char* name;
    const char* core;
    // Read as the importer reads an overlay, with every key in lower case.
    const char* overlay;
    const char* translated;
};

class LocalisationOverlayTest : public testing::TestWithParam<OverlayCase> {};

TEST_P(LocalisationOverlayTest, CopiesTheTranslatedFieldsItFinds) {
    fw::ScopedLogCapture log;
    JsonMap core = *SimpleJsonImporter::Import(GetParam().core, false);
    // Reading with true lowers the keys at each depth, so an overlay's Slots becomes slots and no
    // longer matches the core's Slots; that case expects Hand to stay.
    const JsonMap overlay = *SimpleJsonImporter::Import(GetParam().overlay, true);
    LocalisationOverlay::CopyFields(&core, &overlay, LocalisationOverlay::TranslatedFields, false);
    // Comparing whole trees also catches a field that should have been left alone, such as
    // aspects, whose lore must stay 1 although the overlay says 9.
    EXPECT_EQ(core, *SimpleJsonImporter::Import(GetParam().translated, false));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalisationOverlayTest,
    testing::ValuesIn(std::vector<OverlayCase>{
        {"TopLevelFields", R"({"id": "a", "label": "Ash", "aspects": {"lore": "1"}})",
         R"({"id": "a", "label": "Пепел", "aspects": {"lore": "9"}})",
         R"({"id": "a", "label": "Пепел", "aspects": {"lore": "1"}})"},
        {"NestedListsPairByPosition", R"({"id": "a", "slots": [{"id": "s", "label": "Hand"}]})",
         R"({"id": "a", "slots": [{"id": "s", "label": "Рука"}]})",
         R"({"id": "a", "slots": [{"id": "s", "label": "Рука"}]})"},
        {"NestedKeysMatchExactly", R"({"id": "a", "Slots": [{"id": "s", "label": "Hand"}]})",
         R"({"id": "a", "Slots": [{"id": "s", "label": "Рука"}]})",
         R"({"id": "a", "Slots": [{"id": "s", "label": "Hand"}]})"},
        {"TranslatedMapKeysMatchWhateverTheirCase", R"({"id": "d", "drawmessages": {"Ash": "Grey."}})",
         R"({"id": "d", "drawmessages": {"ash": "Серый."}})",
         R"({"id": "d", "drawmessages": {"Ash": "Серый."}})"},
    }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace kestal
