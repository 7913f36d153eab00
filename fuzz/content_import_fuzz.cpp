// Imports any text as the content of a resource root: the input is the one
// content file of every type (so one input can hold a whole small content
// set, {"elements": [...], "recipes": [...]}), read once without a
// translation and once with itself as its "ru" overlay. Each import runs at
// once and across frames; both must agree on whether the content is
// refused, and on clean content they must fill the same tables with the
// same messages. A crash, a sanitizer report, a disagreement or a slow
// import are faults.
#include "content/compendium/Compendium.h"
#include "content/import/ContentImporter.h"
#include "framework/Assets.h"
#include "framework/Log.h"
#include "framework/TaskHost.h"
#include "framework/Time.h"
#include "tests/support/TempFolder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

using namespace kestal;

constexpr std::array<const char*, 6> contentTypes = {
    ContentImporter::CONST_VERBS,   ContentImporter::CONST_ELEMENTS, ContentImporter::CONST_DECKS,
    ContentImporter::CONST_RECIPES, ContentImporter::CONST_LEGACIES, ContentImporter::CONST_ENDINGS};

// Removed when the fuzzer exits.
const std::filesystem::path& Root() {
    static const test::TempFolder root("content-fuzz");
    return root.Path();
}

void WriteContentFiles(std::string_view text) {
    for (const char* folder : {"core", "core_ru"}) {
        for (const char* type : contentTypes) {
            const std::filesystem::path path = Root() / "jsonFiles/content" / folder / type / "fuzzed.json";
            std::ofstream(path, std::ios::binary | std::ios::trunc)
                .write(text.data(), static_cast<std::streamsize>(text.size()));
        }
    }
}

// What an import left: its messages and every table's ids in order, with
// the texts the overlay lays over them.
std::string Summary(const Compendium& compendium) {
    std::string summary;
    for (const auto& message : compendium.ImportMessages())
        summary += std::to_string(message.MessageLevel) + " " + message.Description + "\n";
    for (const auto& verb : compendium.GetAllVerbs())
        summary += "verb " + verb->Id() + " " + verb->Label() + "\n";
    for (const auto& [id, element] : compendium.GetAllElementsAsDictionary())
        summary += "element " + id + " " + element->Label + " " + element->Description + "\n";
    for (const auto& deck : compendium.GetAllDeckSpecs())
        summary += "deck " + deck->Id() + " " + deck->Label() + "\n";
    for (const auto& recipe : compendium.GetAllRecipesAsList())
        summary += "recipe " + recipe->Id + " " + recipe->Label + " " + recipe->StartDescription + " " +
                   recipe->Description + "\n";
    for (const auto& legacy : compendium.GetAllLegacies())
        summary += "legacy " + legacy->Id + " " + legacy->Label + "\n";
    for (const auto& ending : compendium.GetAllEndings())
        summary += "ending " + ending->Id + "\n";
    return summary;
}

void ImportAcrossFrames(const std::string& culture, Compendium& compendium) {
    // A stopped clock: the import gives control back only where it always does.
    ContentImporter importer(culture, [] { return 0.0; });
    fw::Time::ResetForTests();
    fw::TaskHost host;
    const fw::TaskHandle task = host.Run(importer.PopulateCompendiumAsync(compendium, host));
    for (int frame = 0; !task.Done(); ++frame) {
        if (frame > 1000)
            std::abort(); // the import never ends
        fw::Time::Advance(1.0 / 60.0);
        host.Resume();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (const char* folder : {"core", "core_ru"})
        for (const char* type : contentTypes)
            std::filesystem::create_directories(Root() / "jsonFiles/content" / folder / type);
    fw::Assets::SetRoot(Root());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fw::ScopedLogCapture quiet;
    WriteContentFiles(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::string culture : {"en", "ru"}) {
        Compendium atOnce;
        ContentImporter(culture).PopulateCompendium(atOnce);
        Compendium acrossFrames;
        ImportAcrossFrames(culture, acrossFrames);
        if (atOnce.HasImportProblems() != acrossFrames.HasImportProblems())
            std::abort();
        if (!atOnce.HasImportProblems() && Summary(atOnce) != Summary(acrossFrames))
            std::abort();
    }
    return 0;
}
