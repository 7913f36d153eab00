// Feeds any text to the save reader and, when it reads, loads it onto a
// headless table the way the game loads a save; the loaded game is then
// saved again and that text must read back. Refusals (a reader warning, a
// save that cannot be loaded) are fine; a crash, a hang, a sanitizer report
// or an unreadable re-save are not.
#include "content/json/SimpleJsonImporter.h"
#include "content/model/MetaInfo.h"
#include "content/services/Registry.h"
#include "engine/SituationController.h"
#include "engine/StackManagersCatalogue.h"
#include "framework/JsonWriter.h"
#include "framework/Log.h"
#include "framework/PersistentData.h"
#include "framework/TaskHost.h"
#include "saves/GameDataExporter.h"
#include "saves/GameDataImporter.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/HeadlessTable.h"
#include "tests/support/SaveFixtureContent.h"
#include "tests/support/TempFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

using namespace kestal;

// The content the corpus saves were made on, built once.
std::shared_ptr<Compendium> Content() {
    static const std::shared_ptr<Compendium> compendium = [] {
        test::CompendiumBuilder content;
        test::AddSaveFixtureContent(content);
        return content.Build();
    }();
    return compendium;
}

void LoadAndSaveAgain(const JsonMap& save) {
    const std::shared_ptr<Compendium> compendium = Content();
    Registry::ResetForTests();
    Registry registry;
    registry.Register<ICompendium>(compendium);
    registry.Register<StackManagersCatalogue>(std::make_shared<StackManagersCatalogue>());
    registry.Register<MetaInfo>(std::make_shared<MetaInfo>(VersionNumber("2026.12.a.1")));
    test::HeadlessTable table(compendium, compendium->GetLegacyById("L1"));
    table.Register();

    GameDataImporter importer(compendium);
    try {
        importer.ImportCrossSceneState(save);
        importer.ImportSavedGameToState(table.manager->Table(), *table.character, save);
    } catch (const std::runtime_error&) {
        return; // a save the game refuses to load
    }

    const ElementStackList stacks = table.manager->TableStacks().GetStacks();
    const auto situations = table.situations->GetRegisteredSituations();
    const std::optional<SaveTree> again =
        GameDataExporter().GetSaveHashTable(*registry.Retrieve<MetaInfo>(), table.character.get(), &stacks,
                                            &situations, &table.character->DeckInstances());
    if (again && !SimpleJsonImporter::Import(fw::JsonWriter::Write(*again), false))
        std::abort(); // our own save did not read back
    for (const auto& situation : situations)
        situation->Retire();
    fw::ResetPersistentTaskHostForTests();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Logs go nowhere near the player's data folder.
    static const test::TempFolder folder("save-fuzz");
    fw::PersistentData::SetFolder(folder.Path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fw::ScopedLogCapture quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<JsonMap> save;
    try {
        save = SimpleJsonImporter::Import(text, false);
    } catch (const SimpleJsonException&) {
        return 0;
    }
    if (save)
        LoadAndSaveAgain(*save);
    return 0;
}
