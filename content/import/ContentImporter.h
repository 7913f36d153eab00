#pragma once

#include "content/compendium/ContentImportMessage.h"
#include "content/compendium/ICompendium.h"
#include "content/import/ContentFiles.h"
#include "content/import/DeckImporter.h"
#include "content/import/ElementImporter.h"
#include "content/import/ImportContext.h"
#include "content/import/ImportPacer.h"
#include "content/import/LegacyImporter.h"
#include "content/import/RecipeImporter.h"
#include "content/import/VerbImporter.h"
#include "framework/Task.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestal {

// Fills a compendium from the content files, at once or across frames, and
// leaves what went wrong with it (ICompendium::ImportMessages): callers
// refuse content with any message above level 1. One importer serves one
// import.
class ContentImporter {
public:
    static constexpr const char* CONST_VERBS = "verbs";
    static constexpr const char* CONST_ELEMENTS = "elements";
    static constexpr const char* CONST_DECKS = "decks";
    static constexpr const char* CONST_RECIPES = "recipes";
    static constexpr const char* CONST_LEGACIES = "legacies";
    static constexpr const char* CONST_ENDINGS = "endings";

    // The culture's overlay ("core_<culture>") is laid over the core files;
    // the real clock paces the asynchronous import.
    explicit ContentImporter(std::string culture = DefaultCulture(),
                             std::function<double()> realClock = RealClock());

    std::vector<ContentImportMessage> PopulateCompendium(ICompendium& compendium);
    // Runs its loaders on host; when the task ends the compendium is filled
    // and holds the messages.
    fw::Task PopulateCompendiumAsync(ICompendium& compendium, fw::TaskHost& host);

    // Why the resource root cannot hold the game (it is missing, not a
    // folder, or has no content file of any type), naming it; nothing when it
    // holds content. Both imports refuse such a root with this as a problem.
    static std::optional<std::string> ResourceRootProblem();

    const std::vector<ContentImportMessage>& Messages() const { return _context.Messages(); }

    static std::string DefaultCulture();
    static std::function<double()> RealClock();

private:
    static constexpr std::array<const char*, 6> ContentTypes = {CONST_VERBS,   CONST_ELEMENTS, CONST_DECKS,
                                                                CONST_RECIPES, CONST_LEGACIES, CONST_ENDINGS};
    enum TypeIndex { Verbs, Elements, Decks, Recipes, Legacies, Endings };
    using RawLists = std::array<std::optional<JsonList>, 6>;

    void ImportBeforeRecipes(RawLists& lists);
    void ImportAfterRecipes(RawLists& lists);
    void Publish(ICompendium& compendium);
    bool RefuseEmptyRoot(ICompendium& compendium);
    bool AllListsRead() const;

    ImportContext _context;
    ContentFiles _files;
    ImportPacer _pacer;
    DeckImporter _decks;
    RecipeImporter _recipes;
    ElementImporter _elements;
    VerbImporter _verbs;
    LegacyImporter _legacies;
    RawLists _rawLists;
};

} // namespace kestal
