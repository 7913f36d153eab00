/*
 * Runs a whole content import: it refuses an unusable resource root, reads the raw lists of each
 * type, converts them in a fixed order around the recipes and hands the tables to the compendium.
 * One entry point does this in a single call, the other spreads it over frames with the same
 * stages. A problem logged while reading keeps the conversion from starting. The collected
 * messages are stored in the compendium whether or not the import succeeded.
 */
#include "content/import/ContentImporter.h"

#include "content/language/LanguageTable.h"
#include "framework/Assets.h"

#include <algorithm>
#include <chrono>

namespace kestal {

std::string ContentImporter::DefaultCulture() {
    return LanguageTable::TargetCulture();
}

std::function<double()> ContentImporter::RealClock() {
    return [] {
        using namespace std::chrono;
        // Seconds on a steady clock, which changes to the system time do not disturb. Its starting
        // point is arbitrary, so only differences between two readings mean anything.
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
}

ContentImporter::ContentImporter(std::string culture, std::function<double()> realClock)
    : _files(_context, std::move(culture)), _pacer(std::move(realClock)), _decks(_context),
      _recipes(_context, _decks), _elements(_context, _recipes), _verbs(_context), _legacies(_context) {}

// The lists are dereferenced unchecked, so each must hold a value by now; both callers make sure
// of that before they convert anything.
void ContentImporter::ImportBeforeRecipes(RawLists& lists) {
    _verbs.ImportVerbs(*lists[Verbs]);
    _elements.ImportElements(&*lists[Elements]);
    _decks.ImportDeckSpecs(*lists[Decks]);
}

void ContentImporter::ImportAfterRecipes(RawLists& lists) {
    _legacies.ImportLegacies(*lists[Legacies]);
    _legacies.ImportEndings(*lists[Endings]);
}

// Hands the tables over; each deck's uniqueness groups are registered on
// its own, so one bad deck is that deck's problem alone.
void ContentImporter::Publish(ICompendium& compendium) {
    // Moving empties the tables in _context, so this can hand over one import's results only once.
    compendium.UpdateRecipes(std::move(_context.Recipes));
    compendium.UpdateElements(std::move(_context.Elements));
    compendium.UpdateVerbs(std::move(_context.Verbs));
    compendium.UpdateDeckSpecs(std::move(_context.DeckSpecs));
    compendium.UpdateLegacies(std::move(_context.Legacies));
    compendium.UpdateEndings(std::move(_context.Endings));
    // Runs after all tables are in place, since each deck is given the compendium itself to
    // register with.
    for (const auto& deck : compendium.GetAllDeckSpecs()) {
        try {
            deck->RegisterUniquenessGroups(compendium);
        } catch (const std::exception& e) {
            _context.LogProblem(e.what());
        }
    }
}

std::optional<std::string> ContentImporter::ResourceRootProblem() {
    const std::string root = "The resource root \"" + fw::Assets::Root().string() + "\"";
    switch (fw::Assets::DescribeRoot()) {
    case fw::ResourceRootState::Missing:
        return root + " does not exist";
    case fw::ResourceRootState::NotAFolder:
        return root + " is not a folder";
    case fw::ResourceRootState::Folder:
        break;
    }
    // One file of one type, in either folder, is enough for the root to pass.
    for (const char* type : ContentTypes)
        if (fw::Assets::HasTexts(std::string(ContentFiles::CORE_CONTENT_DIR) + type) ||
            fw::Assets::HasTexts(std::string(ContentFiles::MORE_CONTENT_DIR) + type))
            return std::nullopt;
    return root + " holds no content files under " + ContentFiles::CORE_CONTENT_DIR + " or " +
           ContentFiles::MORE_CONTENT_DIR;
}

// A mistyped resource folder would otherwise import as a valid game with
// nothing in it.
bool ContentImporter::RefuseEmptyRoot(ICompendium& compendium) {
    // When this returns true the messages are already stored in the compendium, so the caller can
    // leave at once.
    const std::optional<std::string> problem = ResourceRootProblem();
    if (!problem)
        return false;
    _context.LogProblem(*problem);
    compendium.SetImportMessages(_context.Messages());
    return true;
}

std::vector<ContentImportMessage> ContentImporter::PopulateCompendium(ICompendium& compendium) {
    if (RefuseEmptyRoot(compendium))
        return _context.Messages();
    try {
        RawLists lists;
        // A broken file does not end this loop, so one run can report broken files of several
        // types. A ContentError does end it, through the catch below.
        for (std::size_t type = 0; type < ContentTypes.size(); ++type)
            lists[type] = _files.GetContentItems(ContentTypes[type]);
        // A type that came back as nullopt has logged a problem, so the lists dereferenced past
        // this test all hold values.
        if (!_context.HasProblems()) {
            ImportBeforeRecipes(lists);
            _recipes.ImportRecipes(*lists[Recipes]);
            ImportAfterRecipes(lists);
            Publish(compendium);
        }
    } catch (const std::exception& e) {
        _context.LogProblem(e.what());
    }
    compendium.SetImportMessages(_context.Messages());
    return _context.Messages();
}

// Asks whether a value was set, not whether it has entries: a failed type leaves an empty list and
// counts as read.
bool ContentImporter::AllListsRead() const {
    return std::all_of(_rawLists.begin(), _rawLists.end(), [](const auto& list) { return list.has_value(); });
}

fw::Task ContentImporter::PopulateCompendiumAsync(ICompendium& compendium, fw::TaskHost& host) {
    if (RefuseEmptyRoot(compendium))
        co_return;
    // Lists left from an earlier run would make AllListsRead true before the new ones have
    // arrived.
    for (auto& list : _rawLists)
        list.reset();
    _pacer.Start();
    // Each task writes into its own slot of the member _rawLists, so the importer must live until
    // all of them have finished.
    for (std::size_t type = 0; type < ContentTypes.size(); ++type)
        host.Run(_files.GetContentItemsAsync(ContentTypes[type], _pacer, _rawLists[type]));
    while (!AllListsRead())
        co_await fw::NextFrame();

    if (_context.HasProblems()) {
        _context.LogProblem("at least one file is broken. Bug out and report.");
    } else {
        bool failed = false;
        try {
            ImportBeforeRecipes(_rawLists);
        } catch (const std::exception& e) {
            _context.LogProblem(e.what());
            failed = true;
        }
        // The flag goes in as an argument and is tested again below, so a failure noted during the
        // recipes keeps the tables from being published.
        if (!failed)
            co_await _recipes.ImportRecipesAsync(*_rawLists[Recipes], _pacer, failed);
        try {
            if (!failed) {
                ImportAfterRecipes(_rawLists);
                Publish(compendium);
            }
        } catch (const std::exception& e) {
            _context.LogProblem(e.what());
        }
    }
    // Reached on success and on failure alike, so HasImportProblems reflects this import.
    compendium.SetImportMessages(_context.Messages());
}

} // namespace kestal
