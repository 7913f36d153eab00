/*
 * Feeds the importer faulty, broken, missing and mismatched content and checks what it reports and
 * what it still imports. A fault in one entry costs that entry or one of its properties, while a
 * file that cannot be parsed or a root without content leaves the compendium empty but still able
 * to answer. Several cases run both the immediate import and the one spread across frames. Faults
 * in a translation go to the log instead, and the core text stays in use.
 */
#include "content/import/ContentImporter.h"
#include "framework/Log.h"
#include "framework/Time.h"
#include "tests/content/import/ImportFixture.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gmock/gmock.h>

namespace kestal {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class ContentImporterFaults : public ImportFixture {
protected:
    // The import across frames, on a stopped clock, run to its end.
    static void ImportAcrossFrames(Compendium& compendium) {
        ContentImporter importer("en", [] { return 0.0; });
        fw::Time::ResetForTests();
        fw::TaskHost host;
        const fw::TaskHandle task = host.Run(importer.PopulateCompendiumAsync(compendium, host));
        // The limit of ten frames turns an import that never finishes into a failed test instead
        // of an endless loop. Time advances by a sixtieth of a second before each resume, as it
        // would in a running game.
        for (int frame = 0; frame < 10 && !task.Done(); ++frame) {
            fw::Time::Advance(1.0 / 60.0);
            host.Resume();
        }
        // A failed assertion here leaves only this helper; the calling test goes on and checks the
        // compendium as it stands.
        ASSERT_TRUE(task.Done());
    }
};

// The list is matched whole and in order, so a new fault in the fixture, or a change in the order
// in which the importer reads or checks things, has to be reflected here. Problems with single
// entries come first, and references between entries are mostly judged after them.
TEST_F(ContentImporterFaults, ReportEachFaultInItsWordsAndImportEverythingElse) {
    UseFixture("faulty");
    Compendium compendium;
    const auto messages = ContentImporter("en").PopulateCompendium(compendium);
    EXPECT_THAT(
        Texts(messages, 2),
        ElementsAre(
            "busy has more than one slot specified - we should only have a primary slot",
            "'orphan' references non-existent element 'ghost'   (Trying to inherit from a nonexistent "
            "element)",
            "morphy has a MorphEffect specified that we don't think is right: explode",
            "Couldn't retrieve slot hole2 - 'lore' should be an integer, not 'lots'",
            "No actionId for a slot on slotty with id hole", "Can't process xtrigger lore in shapeless",
            "Couldn't add all properties for element sputter: 'lifetime' should be a decimal number, not "
            "'soon'",
            "Chance 0 or not specified in induced recipes for element lazy",
            "Element badx specifies an invalid result (nowhere) for xtrigger lore",
            "Element rot specifies an invalid result (mould) for DecayTo. ",
            "Problem importing default card for deckSpec 'thin' - missing 'defaultcard'",
            "Deckspec chatty has a drawmessage for card ash, but that card isn't in the list of drawable "
            "cards.",
            "Problem importing label for deckSpec 'mislabelled' - 'label' should be text, not a map",
            "Problem importing description for deckSpec 'mislabelled' - 'description' should be text, not a "
            "list",
            "A deckSpec without an id was left out", "noverb has no actionId specified",
            "twoslots has more than one slot specified, which we don't allow at the moment.",
            "Unprocessed recipe property for typo: warmpu",
            "'needy' references non-existent element 'unobtainium'  (requirements)",
            "'gambler' references non-existent deckSpec 'nodeck'",
            "lost has a PortalEffect specified that we don't think is right: attic",
            "Unprocessed recipe property for lost: portaleffect",
            "Problem importing recipe 'shaky' - 'craftable' should be true or false, not 'maybe'",
            "Unprocessed recipe property for shaky: craftable",
            "Unprocessed recipe property for shaky: actionid",
            "Problem importing recipe with unknown id - actionid||label||missing 'id'",
            "Unprocessed recipe property for : actionid", "Unprocessed recipe property for : label",
            "Problem importing recipe with unknown id - actionid||label||empty 'id'",
            "Unprocessed recipe property for : actionid", "Unprocessed recipe property for : label",
            "Missing mutation filter specification for mutant",
            "Problem importing default card for deckSpec 'deck.drawer' - missing 'defaultcard'",
            "Problem importing aspects for recipe 'wonky' - 'lore' should be an integer, not 'high'",
            "aimless is craftable, but has no requirements, so it will make its verb useless :O ",
            "'dangling' references non-existent recipe 'nowhere'   - as next recipe",
            "'mutant' references non-existent element ''   - as mutation filter",
            "'rich' references non-existent element 'gold'  (effects)", "Can't parse this legacy: noimage",
            "Can't parse this legacy: wanderer", "Can't parse this legacy: ",
            "Can't parse this legacy: noanim", "Can't find element 'phantom from deck id haunted'",
            "We're trying to register uniqueness groups for a DeckSpec before populating it with cards."));

    EXPECT_TRUE(compendium.HasImportProblems());
    EXPECT_TRUE(compendium.GetRecipeById("fine"));
    // A bad value for craftable costs the recipe that property and some others but not its place,
    // whereas the unreadable lifetime of sputter drops the whole element.
    EXPECT_TRUE(compendium.GetRecipeById("shaky"));
    EXPECT_FALSE(compendium.GetElementById("sputter"));
    EXPECT_TRUE(compendium.GetElementById("slotty"));
    // The reference to the missing gold is reported, but the legacy is kept along with its valid
    // effect.
    EXPECT_EQ(compendium.GetLegacyById("rich")->Effects.AspectValue("ash"), 2);
    EXPECT_FALSE(compendium.GetLegacyById("noimage"));
    EXPECT_TRUE(compendium.GetEndingById("good"));
    // The ending noanim was refused, and asking for an unknown ending answers with the default one
    // instead of nothing.
    EXPECT_EQ(compendium.GetEndingById("noanim")->Id, "default");
    // With more than one slot given, none is chosen: the verb is imported without a primary slot.
    EXPECT_FALSE(compendium.GetVerbById("busy")->PrimarySlotSpecification());
    EXPECT_EQ(compendium.GetDeckSpecById("thin")->DefaultCardId(), "");
    EXPECT_EQ(compendium.GetAllRecipesAsList().size(), 13u); // all but the nameless and the blank one
    EXPECT_FALSE(compendium.GetLegacyById("wanderer"));
    EXPECT_EQ(compendium.GetDeckSpecById("mislabelled")->Label(), "");
}

// One unparsable file stops the whole import, so there is a single message and no totals. The
// lookups afterwards show that an empty compendium can still be queried without failing, with the
// default ending standing in for any id.
TEST_F(ContentImporterFaults, BrokenFileIsReportedAndLeavesAnEmptyCompendiumThatAnswers) {
    UseFixture("broken");
    Compendium compendium;
    const auto messages = ContentImporter("en").PopulateCompendium(compendium);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(
        messages[0].Description,
        StartsWith(
            "This file broke: broken_recipes with error Failed to fully parse JSON:\n"
            "Unexpected character in hashtable: found '\"', was expecting ',' (at line 2, column 14)"));
    EXPECT_EQ(messages[0].MessageLevel, 2);
    // The messages returned are also kept in the compendium, where callers of the asynchronous
    // import have to look for them.
    EXPECT_EQ(compendium.ImportMessages(), messages);
    EXPECT_TRUE(compendium.GetAllRecipesAsList().empty());
    EXPECT_FALSE(compendium.GetElementById("ash"));
    EXPECT_EQ(compendium.GetEndingById("any")->Id, "default");
    EXPECT_TRUE(compendium.GetAllLegacies().empty());
}

// Unlike the immediate import, this one adds a closing line of its own after the error, so two
// problems are expected for the same broken file.
TEST_F(ContentImporterFaults, BrokenFileEndsTheAsynchronousImportToo) {
    UseFixture("broken");
    Compendium compendium;
    ImportAcrossFrames(compendium);
    const auto problems = Texts(compendium.ImportMessages(), 2);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_THAT(problems[0],
                StartsWith("This file broke: broken_recipes with error Failed to fully parse JSON:\n"));
    EXPECT_EQ(problems[1], "at least one file is broken. Bug out and report.");
    EXPECT_TRUE(compendium.GetAllElementsAsDictionary().empty());
}

// A mistyped resource folder must not import as a valid game with nothing
// in it: both imports refuse it, naming it.
TEST_F(ContentImporterFaults, RootWithoutContentIsRefusedNamingIt) {
    const test::TempFolder temp;
    const std::filesystem::path file = temp.Path() / "resources.zip";
    std::ofstream(file) << "not a folder";
    const std::filesystem::path empty = temp.Path() / "empty";
    std::filesystem::create_directories(empty);
    // Folders of the right names, but nothing in them a content file could be.
    const std::filesystem::path unrelated = temp.Path() / "unrelated";
    std::filesystem::create_directories(unrelated / "jsonFiles/content/core/verbs");
    // The folder is one the importer reads, but the file's extension is not that of a content
    // file, so it must not count.
    std::ofstream(unrelated / "jsonFiles/content/core/verbs/notes.md") << "{}";
    std::ofstream(unrelated / "readme.txt") << "hello";
    const std::string noContent =
        " holds no content files under jsonFiles/content/core/ or jsonFiles/content/more/";

    // Four ways a root can be wrong: a name that was never created, a file where a folder belongs,
    // an empty folder, and folders that look right but hold no content.
    const std::vector<std::pair<std::filesystem::path, std::string>> cases = {
        {temp.Path() / "resourcse", " does not exist"},
        {file, " is not a folder"},
        {empty, noContent},
        {unrelated, noContent},
    };
    for (const auto& [root, reason] : cases) {
        fw::Assets::SetRoot(root);
        // The same sentence is expected from the direct query and from both imports, so whoever
        // reads the report sees which folder was tried.
        const std::string expected = "The resource root \"" + root.string() + "\"" + reason;
        EXPECT_EQ(ContentImporter::ResourceRootProblem(), expected);

        Compendium atOnce;
        EXPECT_THAT(Texts(ContentImporter("en").PopulateCompendium(atOnce), 2), ElementsAre(expected));
        EXPECT_TRUE(atOnce.HasImportProblems());
        // A second compendium keeps the messages of the immediate import from being mistaken for
        // those of this one.
        Compendium acrossFrames;
        ImportAcrossFrames(acrossFrames);
        EXPECT_THAT(Texts(acrossFrames.ImportMessages(), 2), ElementsAre(expected));
    }

    // One content file of any type is enough.
    std::filesystem::create_directories(unrelated / "jsonFiles/content/more/endings");
    // The list of endings is empty, since only the presence of a content file is asked for here,
    // not any entries in it.
    std::ofstream(unrelated / "jsonFiles/content/more/endings/extra.json") << R"({"endings": []})";
    fw::Assets::SetRoot(unrelated);
    EXPECT_EQ(ContentImporter::ResourceRootProblem(), std::nullopt);
}

// The Russian overlay has two entries for four in the core. The first names dust where ash is
// expected, so ash keeps its English label and the error is logged. The entry for lore matches,
// and its label is translated, but its description is missing and stays English. Salt has no
// translation and keeps its own label. None of this is reported as an import problem.
TEST_F(ContentImporterFaults, MismatchedOverlayIsLoggedAndSkipsOnlyItsEntry) {
    UseFixture("mismatch");
    Compendium compendium;
    fw::ScopedLogCapture log;
    const auto messages = ContentImporter("ru").PopulateCompendium(compendium);
    EXPECT_THAT(Texts(messages, 2), ElementsAre());
    EXPECT_EQ(compendium.GetElementById("ash")->Label, "Ash");
    EXPECT_EQ(compendium.GetElementById("lore")->Label, "Знание");
    EXPECT_EQ(compendium.GetElementById("lore")->Description, "Known.");
    EXPECT_EQ(compendium.GetElementById("salt")->Label, "Salt");
    // The same fixture also holds a deck called omens, whose lines belong to the next test and are
    // left out here.
    std::vector<std::string> lines;
    for (const auto& line : log.Lines())
        if (line.text.find("omens") == std::string::npos)
            lines.push_back(line.text);
    EXPECT_THAT(lines, ElementsAre("Native entries=4 but loc entries=2",
                                   "ERROR: Localisation expected [ash] but found [dust]",
                                   "Missing loc field [description] in set [lore]"));
    // This index counts the unfiltered log, so the error must be the second line of all, before
    // any line about omens.
    EXPECT_EQ(log.Lines()[1].level, fw::MessageLevel::Error);
}

// A translated map is merged key by key: the message for Ash is replaced even where the overlay
// spells the key in another case, and the one for salt, which the overlay lacks, keeps its core
// text.
TEST_F(ContentImporterFaults, TranslatedMapMissingAKeyKeepsTheCoreTextAndMatchesKeysWithoutCase) {
    UseFixture("mismatch");
    Compendium compendium;
    fw::ScopedLogCapture log;
    const auto messages = ContentImporter("ru").PopulateCompendium(compendium);
    EXPECT_THAT(Texts(messages, 2), ElementsAre());
    const auto& drawMessages = compendium.GetDeckSpecById("omens")->DrawMessages();
    EXPECT_EQ(*drawMessages.Find("Ash"), "Серая пыль.");
    EXPECT_EQ(*drawMessages.Find("salt"), "White.");
    // The lines are counted because the log also holds the warnings of the other entries; exactly
    // one is wanted, so a repeated warning fails too.
    int warnings = 0;
    for (const auto& line : log.Lines())
        warnings += line.text == "Missing loc field [salt] in set [omens]";
    EXPECT_EQ(warnings, 1);
}

// The keys an entry's reader takes are flagged one bit each, a word of them
// at once; an entry longer than that keeps its later flags apart, and keys
// it knows there are read while unknown ones on both sides are reported in
// the entry's order.
TEST_F(ContentImporterFaults, AnEntryLongerThanAWordOfKeysReportsEachUnknownKeyInOrder) {
    std::string recipe = R"({"id": "long", "actionid": "work")";
    std::vector<std::string> expected;
    // Seventy unknown keys make the entry longer than sixty-four. The two known ones are inserted
    // after extra66, where id, actionid and 67 extras come before them, so warmup is the
    // seventieth key. They must be read and left out of the report, while extra67 to extra69
    // behind them still appear in order.
    for (int key = 0; key < 70; ++key) {
        const std::string name = "extra" + std::to_string(key);
        recipe += ", \"" + name + "\": \"x\"";
        expected.push_back("Unprocessed recipe property for long: " + name);
        if (key == 66)
            recipe += R"(, "warmup": "12", "label": "Long")";
    }
    recipe += "}";
    const test::TempFolder root;
    // The other content types get empty lists, so the long recipe is the only entry imported.
    for (const char* type : {"verbs", "elements", "decks", "legacies", "endings"}) {
        std::filesystem::create_directories(root.Path() / "jsonFiles/content/core" / type);
        std::ofstream(root.Path() / "jsonFiles/content/core" / type / "none.json")
            << "{\"" << type << "\": []}";
    }
    std::filesystem::create_directories(root.Path() / "jsonFiles/content/core/recipes");
    std::ofstream(root.Path() / "jsonFiles/content/core/recipes/long.json")
        << "{\"recipes\": [" << recipe << "]}";
    fw::Assets::SetRoot(root.Path());

    Compendium compendium;
    EXPECT_EQ(Texts(ContentImporter("en").PopulateCompendium(compendium), 2), expected);
    const auto read = compendium.GetRecipeById("long");
    ASSERT_TRUE(read);
    // The warmup was written as text and is still read as a number.
    EXPECT_EQ(read->Warmup, 12);
    EXPECT_EQ(read->Label, "Long");
}

} // namespace
} // namespace kestal
