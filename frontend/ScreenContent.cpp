/*
 * Gives screens the compendium held in the registry, or fills a new one and registers it there.
 * Culture supplies a supported culture name for reading content.
 */
#include "frontend/ScreenContent.h"

#include "content/compendium/Compendium.h"
#include "content/import/ContentImporter.h"
#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "content/services/Registry.h"
#include "framework/GameLog.h"

namespace kestal {

std::shared_ptr<ICompendium> ScreenContent::Registered() {
    return Registry().TryRetrieve<ICompendium>();
}

std::string ScreenContent::Culture() {
    const std::string& culture = LanguageTable::TargetCulture();
    if (LanguageManager::IsSupportedCulture(culture))
        return culture;
    fw::GameLog::Log("The culture '" + culture + "' is not one of the game's; its content is read in en",
                     fw::MessageLevel::Warning);
    return "en";
}

// The task keeps its own copy of culture, but host and problems are references used across the
// wait, so both must outlive it.
fw::Task ScreenContent::ImportAndRegister(std::string culture, fw::TaskHost& host,
                                          std::vector<std::string>& problems) {
    auto imported = std::make_shared<Compendium>();
    ContentImporter importer(culture);
    co_await importer.PopulateCompendiumAsync(*imported, host);
    problems.clear();
    // A message at level 1 is passed over; a single one at level 2 refuses the whole import.
    for (const ContentImportMessage& message : imported->ImportMessages())
        if (message.MessageLevel > 1)
            problems.push_back(message.Description);
    if (problems.empty()) {
        Registry().Register<ICompendium>(imported);
        co_return;
    }
    for (const std::string& problem : problems)
        fw::GameLog::Log("The content was refused: " + problem, fw::MessageLevel::Error);
}

} // namespace kestal
