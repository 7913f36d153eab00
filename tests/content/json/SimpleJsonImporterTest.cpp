/*
 * Checks the JSON import from three sides: which loose forms it reads and to what tree, which
 * exact warnings it raises for broken text, and how much work hostile text may cost. The first
 * tests go through SimpleJsonImporter, which returns a tree, returns nothing for empty input, or
 * throws with the list of warnings. Later ones call the two readers behind it directly, to count
 * visits and to hold the readers against each other. There the fast reader either accepts a text
 * or stops and may leave a handover, from which the lenient reader's check can carry on.
 */
#include "content/json/SimpleJsonImporter.h"

#include "content/json/FastJsonReader.h"
#include "content/json/LenientJsonReader.h"
#include "framework/Files.h"
#include "framework/JsonWriter.h"
#include "tests/support/json/HostileJson.h"
#include "tests/support/json/JsonRender.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

namespace kestal {
namespace {

using test::Render;

// Gives an empty text if the file cannot be read. Empty text imports as null without an exception,
// so a test that expects a refusal then fails with "no exception" instead of passing unnoticed.
std::string ReadSourceFile(const std::string& relative) {
    return fw::ReadAllText(std::filesystem::path(KESTAL_SOURCE_DIR) / relative).value_or("");
}

// The expected tree is written in the notation of Render: maps as {key="value";...}, lists as
// ["x"|"y"], and null when the import returns no tree at all.
struct ReadCase {
    std::string name;
    std::string json;
    bool caseInsensitive;
    std::string expected;
};

class SimpleJsonImporterReads : public testing::TestWithParam<ReadCase> {};

TEST_P(SimpleJsonImporterReads, WithoutWarning) {
    const ReadCase& c = GetParam();
    std::optional<JsonMap> root;
    // The tree is declared outside the macro so that it is still there for the comparison; a text
    // that raises any warning would throw and end the test here.
    ASSERT_NO_THROW(root = SimpleJsonImporter::Import(c.json, c.caseInsensitive));
    EXPECT_EQ(Render(root), c.expected);
}

// A repeated key keeps its first place but takes the last value, so a, b, a with 1, x, 2 gives
// a="2" before b="x". A list at the top is wrapped in a map under the key SimpleJSON, yet an empty
// one gives null, unlike an empty object, which stays an empty map. Numbers, true and null all
// come back as text.
INSTANTIATE_TEST_SUITE_P(
    LenientForms, SimpleJsonImporterReads,
    testing::ValuesIn(std::vector<ReadCase>{
        {"BareWordsAndTrailingComma", "{ a : b, c:d, }", false, R"({a="b";c="d"})"},
        {"LastDuplicateKeyWins", R"({"a":"1","b":"x","a":"2"})", false, R"({a="2";b="x"})"},
        {"TopLevelListIsWrapped", R"(["x", "y"])", false, R"({SimpleJSON=["x"|"y"]})"},
        {"EmptyTopLevelListIsNull", "[ ]", false, "null"},
        {"EmptyTextIsNull", "", false, "null"},
        {"BlankTextIsNull", " \r\n\t ", false, "null"},
        {"EmptyObjectIsAnEmptyMap", "{}", false, "{}"},
        {"TextAfterRootIgnored", "{a:b} and then some words ]", false, R"({a="b"})"},
        {"ScalarsStayText", "{n: -12.5, t: true, z: null}", false, R"({n="-12.5";t="true";z="null"})"},
        {"NestedShapes", R"({a:[1,[2,{b:c}],],d:{}})", false, R"({a=["1"|["2"|{b="c"}]];d={}})"},
        {"EscapedBackslashBeforeClosingQuote", R"({"a":"x\\"})", false, R"({a="x\"})"},
        {"QuotedEscapesReadOnce", R"({"a":"\\n\t\"q\"\/"})", false, "{a=\"\\n\t\"q\"/\"}"},
        {"UnicodeEscapes", R"({"a":"\u00e9\u4e2d\ud83d\ude00"})", false,
         "{a=\"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\"}"},
        {"LoneSurrogateBecomesReplacement", R"({"a":"\ud83dx"})", false, "{a=\"\xEF\xBF\xBDx\"}"},
        {"RawLineBreakInsideQuotes", "{\"a\":\"one\ntwo\"}", false, "{a=\"one\ntwo\"}"},
        {"BracketsInsideQuotes", R"({"a":"[{]}"})", false, R"({a="[{]}"})"},
        {"ColonInsideBareValue", "{url:a:b}", false, R"({url="a:b"})"},
        {"BracketsInsideBareWord", "{a:x[y]z}", false, R"({a="x[y]z"})"},
        {"BareWordBackslashesDecoded", R"({a:x\ny\\z})", false, "{a=\"x\ny\\z\"}"},
        {"ByteOrderMarkSkipped", "\xEF\xBB\xBF{a:b}", false, R"({a="b"})"},
        {"KeysLoweredAtEveryDepth", R"({Label:{Inner:Value},List:[{DEEP:X}]})", true,
         R"({label={inner="Value"};list=[{deep="X"}]})"},
        {"KeysKeptWithoutTheFlag", "{Label:V}", false, R"({Label="V"})"},
    }),
    [](const auto& testInfo) { return testInfo.param.name; });

struct WarningCase {
    std::string name;
    std::string json;
    std::vector<std::string> warnings;
};

class SimpleJsonImporterWarns : public testing::TestWithParam<WarningCase> {};

// Compares the complete list, so a warning that is added, dropped or moved fails the case just as
// a changed wording does.
TEST_P(SimpleJsonImporterWarns, WithExactWarnings) {
    const WarningCase& c = GetParam();
    try {
        SimpleJsonImporter::Import(c.json, false);
        FAIL() << "no exception";
    } catch (const SimpleJsonException& e) {
        EXPECT_EQ(e.Warnings(), c.warnings);
        // The exception text is this heading followed by each warning on a line of its own.
        std::string expected = "Failed to fully parse JSON:";
        for (const auto& warning : c.warnings)
            expected += "\n" + warning;
        EXPECT_EQ(std::string(e.what()), expected);
    }
}

// Columns start at 1 and count UTF-16 units: four Cyrillic letters take eight bytes but four
// columns, which puts the emoji at column 11 and not 15. A tab counts as four, so a quote after
// one tab stands at column 5. A missing closer is reported just past the end, at column 9 for a
// text of eight characters. A missing value is reported at the last character before the closing
// brace, as in {a:} at column 3. Each wrong character after a key gets a warning of its own.
INSTANTIATE_TEST_SUITE_P(
    Malformed, SimpleJsonImporterWarns,
    testing::ValuesIn(std::vector<WarningCase>{
        {"RootNotABracket",
         "  x",
         {"Unexpected character: found 'x', was expecting '{' or '[' (at line 1, column 3)"}},
        {"MissingColon",
         R"({"a" "b"})",
         {"Unexpected character in hashtable key: found '\"', was expecting ':' (at line 1, column 6)",
          "Unexpected character in hashtable key: found 'b', was expecting ':' (at line 1, column 7)",
          "Unexpected character in hashtable key: found '\"', was expecting ':' (at line 1, column 8)",
          "Missing value for hashtable key: 'a' (at line 1, column 8)"}},
        {"TabCountsFour",
         "{\"a\":\"b\"\n\t\"c\"}",
         {"Unexpected character in hashtable: found '\"', was expecting ',' (at line 2, column 5)",
          "Missing value for hashtable key: 'c' (at line 2, column 7)"}},
        {"ColumnsCountUtf16Units",
         "{\"\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87\":1 \xF0\x9F\x98\x80:2}",
         {"Unexpected character in hashtable: found '\xF0\x9F\x98\x80', was expecting ',' (at line 1, column "
          "11)"}},
        {"MissingComma",
         "{a:1 b:2}",
         {"Unexpected character in hashtable: found 'b', was expecting ',' (at line 1, column 6)"}},
        {"MissingCommaInList",
         "[1 2]",
         {"Unexpected character in array list: found '2', was expecting ',' (at line 1, column 4)"}},
        {"EmptyKey", R"({"":1})", {"Empty hashtable key (at line 1, column 4)"}},
        {"MissingValueAfterKey", "{a}", {"Missing value for hashtable key: 'a' (at line 1, column 2)"}},
        {"MissingValueAfterColon", "{a:}", {"Missing value for hashtable key: 'a' (at line 1, column 3)"}},
        {"EmptyBareValue", "{a:,b:1}", {"Empty unquoted string (at line 1, column 4)"}},
        {"DoubleCommaInList", "[1,,2]", {"Empty unquoted string (at line 1, column 4)"}},
        {"QuoteInBareWord",
         R"({a:b"c"})",
         {"Found '\"' in unquoted string (at line 1, column 5)",
          "Found '\"' in unquoted string (at line 1, column 7)"}},
        {"UnknownEscapeHasNoPosition", R"({"a":"\x"})", {"Unknown escaped sequence: '\\x'"}},
        {"ShortUnicodeEscape", R"({"a":"\u12"})", {"Unknown escaped sequence: '\\u'"}},
        {"MissingClosingBracket", R"({"a":"b")", {"Missing closing character for '{' (at line 1, column 9)"}},
        {"UnterminatedString",
         R"({"a":"b})",
         {"Missing closing character for '{' (at line 1, column 9)",
          "Missing closing '\"' for string (at line 1, column 9)"}},
        {"TextEndsAfterBackslash",
         "{\"a\":\"b\\",
         {"Missing closing character for '{' (at line 1, column 9)",
          "Missing closing '\"' for string (at line 1, column 9)",
          "Unterminated escape sequence (at line 1, column 9)"}},
        // The quote after the bare key starts a string that runs past the
        // inner closing brace; the outer map carries on after that string.
        {"QuotedStringPastItsBracket",
         R"({"a":{b"c:"},"d":1})",
         {"Found '\"' in unquoted string (at line 1, column 8)",
          "Unexpected character in hashtable: found 'd', was expecting ',' (at line 1, column 15)",
          "Found '\"' in unquoted string (at line 1, column 16)"}},
        {"BrokenSequenceStandsAlone",
         "{\"a\" \xC3\"b\":1}",
         {"Unexpected character in hashtable key: found '\xC3', was expecting ':' (at line 1, column 6)",
          "Unexpected character in hashtable key: found '\"', was expecting ':' (at line 1, column 7)",
          "Unexpected character in hashtable key: found 'b', was expecting ':' (at line 1, column 8)",
          "Unexpected character in hashtable key: found '\"', was expecting ':' (at line 1, column 9)"}},
        // The walk from the outer brace and the walk from the inner bracket
        // both pass the wrong closer, so its warning comes once per level.
        // Each enclosing level resumes after the nested read that ran past
        // it, so nothing is read twice.
        {"NestedReadPastItsBracket",
         test::NestedReadsPastTheirBrackets(2),
         {"Missing closing character for '{' (at line 1, column 21)",
          "Found '\"' in unquoted string (at line 1, column 4)",
          "Missing closing character for '{' (at line 1, column 21)",
          "Found '\"' in unquoted string (at line 1, column 8)",
          "Found '\"' in unquoted string (at line 1, column 13)",
          "Missing closing character for '{' (at line 1, column 21)",
          "Found '\"' in unquoted string (at line 1, column 17)"}},
        {"WrongCloserReportedPerLevel",
         "{\"a\":[1}",
         {"Invalid closing character: found '}', was expecting ']' (at line 1, column 8)",
          "Missing closing character for '{' (at line 1, column 9)",
          "Invalid closing character: found '}', was expecting ']' (at line 1, column 8)"}},
    }),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(SimpleJsonImporter, NestingPastTheCapIsRefused) {
    // Brackets 1 to 256 are within the cap, so the refusal names column 257, the first bracket
    // beyond it. That is the only warning, even though more brackets follow.
    const std::string deep = std::string(300, '[') + "x" + std::string(300, ']');
    try {
        SimpleJsonImporter::Import(deep, false);
        FAIL() << "no exception";
    } catch (const SimpleJsonException& e) {
        EXPECT_EQ(e.Warnings(),
                  std::vector<std::string>{"Nesting deeper than 256 levels (at line 1, column 257)"});
    }
    const std::string atCap = std::string(256, '[') + "x" + std::string(256, ']');
    EXPECT_NO_THROW(SimpleJsonImporter::Import(atCap, false));
}

TEST(SimpleJsonImporter, HostileTextKeepsAThousandWarnings) {
    // Each of the 5000 b's stands where a colon is expected and gives one warning, and the closing
    // brace adds one for the missing value of a. Of these 5001 the first 1000 are kept, and one
    // last line sums up the other 4001, which makes 1001 entries.
    std::string text = "{a";
    for (int i = 0; i < 5000; ++i)
        text += " b";
    text += "}";
    try {
        SimpleJsonImporter::Import(text, false);
        FAIL() << "no exception";
    } catch (const SimpleJsonException& e) {
        ASSERT_EQ(e.Warnings().size(), 1001u);
        EXPECT_EQ(e.Warnings().back(), "(4001 more warnings not shown)");
    }
}

// Stray quotes that put strings across many unclosed braces once had each
// level read the same stretch again, which took minutes on this 3.5 KB text.
TEST(SimpleJsonImporter, StrayQuotesAcrossUnclosedBracesAreReadOnce) {
    const std::string text = ReadSourceFile("fuzz/corpus/unclosed_brackets_and_stray_quotes.json");
    try {
        SimpleJsonImporter::Import(text, false);
        FAIL() << "no exception";
    } catch (const SimpleJsonException& e) {
        ASSERT_FALSE(e.Warnings().empty());
        // In the cases above this warning stands just past the last character of the text, so the
        // position here depends on the line breaks of the corpus file.
        EXPECT_EQ(e.Warnings().front(), "Missing closing character for '{' (at line 3, column 1)");
    }
}

// Texts on which each level once read again what the level inside it had
// read: their work doubled every few bytes. Read once, they take about three
// visits per byte, far below the budget that would refuse them as too
// irregular; so does every text of the fuzzing seed corpus.
TEST(SimpleJsonImporter, HostileTextsTakeLinearVisits) {
    std::vector<std::pair<std::string, std::string>> texts = {
        {"nested reads, 20 levels", test::NestedReadsPastTheirBrackets(20)},
        {"nested reads, 40 levels", test::NestedReadsPastTheirBrackets(40)},
        {"nested reads, 200 levels", test::NestedReadsPastTheirBrackets(200)},
    };
    // Takes in every file of both folders, so a seed added to the corpus is measured here without
    // a change to this test.
    for (const char* corpus : {"fuzz/corpus", "fuzz/content_corpus"})
        for (const auto& file :
             std::filesystem::directory_iterator(std::filesystem::path(KESTAL_SOURCE_DIR) / corpus))
            texts.emplace_back(file.path().filename().string(), fw::ReadAllText(file.path()).value_or(""));
    // Three texts are built above, so at least eight have to come from the corpus folders; with
    // nearly empty folders the test would otherwise pass while checking little.
    ASSERT_GT(texts.size(), 10u);
    for (const auto& [name, text] : texts) {
        JsonWarnings warnings;
        LenientJsonReader::Effort effort;
        // Calls the reader directly because the importer does not hand out the visit count. The
        // result is ignored, since many of these texts are broken and only the effort and the kind
        // of warning matter.
        LenientJsonReader::Read(text, false, warnings, effort);
        EXPECT_LE(effort.visits, 4 * text.size()) << name;
        for (const std::string& warning : warnings.Format(text))
            EXPECT_EQ(warning.find("too irregular"), std::string::npos) << name;
    }
}

// However a text is crafted, the read stops once it has made the budgeted
// number of visits, and the text is refused like any other broken one.
TEST(SimpleJsonImporter, ReadPastItsBudgetIsRefused) {
    const std::string text = test::NestedReadsPastTheirBrackets(20);
    JsonWarnings warnings;
    // Two visits per byte is less than the roughly three this text takes, so the read has to run
    // out of budget.
    LenientJsonReader::Effort effort{.visitsPerByte = 2};
    EXPECT_FALSE(LenientJsonReader::Read(text, false, warnings, effort));
    // The visit that goes over the budget is still counted before the read stops, which gives the
    // one on top of twice the size.
    EXPECT_EQ(effort.visits, 2 * text.size() + 1);
    const std::vector<std::string> lines = warnings.Format(text);
    ASSERT_FALSE(lines.empty());
    // The refusal comes last, after the warnings collected up to that point. Only the start is
    // compared, which leaves the exact column open.
    EXPECT_TRUE(lines.back().starts_with("text too irregular to read (at line 1, column ")) << lines.back();

    // A regular text stays well inside the default budget.
    const std::string regular = R"({"a":[1,{"b":"c d"}],"e":"f"})";
    JsonWarnings none;
    LenientJsonReader::Effort used;
    EXPECT_TRUE(LenientJsonReader::Read(regular, false, none, used));
    EXPECT_TRUE(none.Empty());
    // The text has 29 bytes, so at most 87 visits are allowed.
    EXPECT_LE(used.visits, 3 * regular.size());
}

// The text sits in a buffer of exactly its size, so reading one byte past the
// final backslash would be caught by the address sanitizer.
TEST(SimpleJsonImporter, EscapeAtTheVeryEndIsNotReadPastTheText) {
    const std::string text = "{\"a\":\"b\\";
    // A std::string keeps a zero byte behind its text, where a read one past the end would go
    // unnoticed; the vector holds the eight characters and nothing after them. It has no
    // terminator, so the view below is given its size.
    const std::vector<char> exact(text.begin(), text.end());
    try {
        SimpleJsonImporter::Import(std::string_view(exact.data(), exact.size()), false);
        FAIL() << "no exception";
    } catch (const SimpleJsonException& e) {
        EXPECT_EQ(e.Warnings().back(), "Unterminated escape sequence (at line 1, column 9)");
    }
}

TEST(SimpleJsonImporter, TextOverTheSizeCapIsRefusedUnread) {
    // One byte over 64 MiB, and all of it blanks. Blank text of a normal size reads as null
    // without a warning, so the exception can only come from the size.
    const std::string huge(64u * 1024u * 1024u + 1u, ' ');
    EXPECT_THROW(SimpleJsonImporter::Import(huge, false), SimpleJsonException);
}

TEST(SimpleJsonImporter, TextOfAStandardWriterReadsBackIdentical) {
    nlohmann::ordered_json save;
    save["name"] = "R.O. \"Quill\" \\n not a break\\";
    // The blank after \x07 ends the escape; a hex digit in its place would be taken as part of the
    // character code.
    save["control"] = std::string("bell\x07 and tab\t and line\n");
    save["unicode"] = "\xC3\xA9t\xC3\xA9 \xF0\x9F\x8C\x99 \xE4\xB8\xAD";
    save["slash"] = "a/b\\/c";
    save["nested"] = {{"list", {"1", "", "three"}}, {"empty", nlohmann::ordered_json::object()}};
    for (const bool ascii : {false, true}) {
        const std::string text = save.dump(2, ' ', ascii);
        const auto root = SimpleJsonImporter::Import(text, false);
        ASSERT_TRUE(root);
        EXPECT_EQ(*root->Find("name")->AsString(), save["name"].get<std::string>());
        EXPECT_EQ(*root->Find("control")->AsString(), save["control"].get<std::string>());
        EXPECT_EQ(*root->Find("unicode")->AsString(), save["unicode"].get<std::string>());
        EXPECT_EQ(*root->Find("slash")->AsString(), save["slash"].get<std::string>());
        EXPECT_EQ(Render(*root->Find("nested")), R"({list=["1"|""|"three"];empty={}})");
    }
}

TEST(SimpleJsonImporter, OurWritersTextReadsBackIdentical) {
    nlohmann::ordered_json save;
    save["name"] = "R.O. \"Quill\" \\n not a break\\ and a real\nbreak\tand tab";
    save["unicode"] = "\xC3\xA9t\xC3\xA9 \xF0\x9F\x8C\x99";
    // The JSON value holds a double, in which 0.1f becomes 0.10000000149011612. The writer still
    // has to put down 0.1, and as scalars stay text, the reader returns exactly what was written.
    save["level"] = 0.1f;
    save["deck"] = {{"1", "card_a"}, {"eliminatedCards", {"card_b"}}};
    for (const int indent : {-1, 2}) {
        const std::string text = fw::JsonWriter::Write(save, indent);
        const auto root = SimpleJsonImporter::Import(text, false);
        ASSERT_TRUE(root) << text;
        EXPECT_EQ(*root->Find("name")->AsString(), save["name"].get<std::string>());
        EXPECT_EQ(*root->Find("unicode")->AsString(), save["unicode"].get<std::string>());
        EXPECT_EQ(*root->Find("level")->AsString(), "0.1");
        EXPECT_EQ(Render(*root->Find("deck")), R"({1="card_a";eliminatedCards=["card_b"]})");
    }
}

// A check that carries on where the fast reader stopped must find exactly
// what a check from the start finds, warnings and spent budget alike. A
// regular text broken at every place in a few ways gives long regular parts
// before the stop; random texts over a JSON-like alphabet give odd stops;
// small budgets make some checks run out, in the skipped part or after it.
TEST(SimpleJsonImporter, CheckFromWhereTheFastReaderStoppedMatchesACheckFromTheStart) {
    const std::string regular = R"({"a":[1,{"b":"c\n\u00e9\ud83d\ude00 [d]"}],)"
                                "\n"
                                R"(  "e":f, G:{"h":[x,"y",[]]},"i":{}})";
    // The unbroken text has to be accepted whole; otherwise the variants could stop at a place
    // that has nothing to do with the break made in them.
    ASSERT_TRUE(FastJsonReader::Read(regular, false).read);
    std::vector<std::string> texts;
    // The index runs up to the size itself so that a character is also added after the last one,
    // where nothing is left to erase. Each earlier place gives eight texts, one with a character
    // erased and seven with one inserted.
    for (std::size_t at = 0; at <= regular.size(); ++at) {
        if (at < regular.size())
            texts.push_back(std::string(regular).erase(at, 1));
        for (const char inserted : std::string("\",}]x\\{"))
            texts.push_back(std::string(regular).insert(at, 1, inserted));
    }
    // Repeated characters are drawn more often: a quote stands for 3 of the 25 places, a letter
    // for one. This makes brackets, commas and strings common in texts of at most 24 characters.
    const std::string alphabet = "{}[]{}[]::,,,\"\"\"\\ \n\tabu0-";
    // The fixed seed repeats the same texts on each run with one standard library. How the
    // distributions turn the numbers into picks is left to the library, so the count at the end is
    // compared with a bound and not with an exact value.
    std::mt19937 random(20261228);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(1, 24);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (int i = length(random); i > 0; --i)
            text += alphabet[pick(random)];
        texts.push_back(text);
    }
    int handedOver = 0;
    for (const std::string& text : texts)
        for (const bool caseInsensitive : {false, true}) {
            const FastJsonReader::Result fast = FastJsonReader::Read(text, caseInsensitive);
            // Skips a text that was read to its end, and one whose stop left nothing to carry on
            // from, as the two checks would then be the same.
            if (fast.read || fast.handover.Empty())
                continue;
            ++handedOver;
            for (const std::size_t visitsPerByte :
                 {LenientJsonReader::DefaultVisitsPerByte, std::size_t{2}, std::size_t{1}}) {
                JsonWarnings fromStart;
                LenientJsonReader::Effort startEffort{.visitsPerByte = visitsPerByte};
                // An empty handover makes the check begin at the first character, which gives the
                // reference for the one below.
                LenientJsonReader::Check(text, caseInsensitive, fromStart, startEffort, JsonHandover{});
                JsonWarnings fromStop;
                LenientJsonReader::Effort stopEffort{.visitsPerByte = visitsPerByte};
                // The handover describes progress through this very text read with this case flag,
                // so both have to be the same as in the fast read.
                LenientJsonReader::Check(text, caseInsensitive, fromStop, stopEffort, fast.handover);
                ASSERT_EQ(fromStop.Format(text), fromStart.Format(text)) << text;
                // The part the fast reader covered must be charged as if it had been visited here;
                // if only the rest were counted, a small budget would run out later than in a full
                // check.
                ASSERT_EQ(stopEffort.visits, startEffort.visits) << text;
            }
        }
    // Without this bound the test would also pass if the fast reader stopped leaving handovers and
    // the loop skipped every text.
    EXPECT_GT(handedOver, 5000);
}

// Whatever the fast reader accepts, the exact reader must read to the same
// tree without a warning; otherwise the two would answer differently for the
// same text. Random texts over a JSON-like alphabet probe the boundary.
TEST(SimpleJsonImporter, FastReaderAgreesWithTheExactReader) {
    const std::string alphabet = "{}[]{}[]::,,,\"\"\"\\ \n\tabu0-";
    std::mt19937 random(20260101);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(1, 24);
    int accepted = 0;
    for (int round = 0; round < 200000; ++round) {
        std::string text;
        for (int i = length(random); i > 0; --i)
            text += alphabet[pick(random)];
        for (const bool caseInsensitive : {false, true}) {
            const FastJsonReader::Result fast = FastJsonReader::Read(text, caseInsensitive);
            if (!fast.read)
                continue;
            ++accepted;
            JsonWarnings warnings;
            const auto exact = LenientJsonReader::Read(text, caseInsensitive, warnings);
            // The warning list is formatted only when the assertion fails, and then it has at
            // least one entry, so taking the first is valid.
            ASSERT_TRUE(warnings.Empty()) << text << "\n" << warnings.Format(text)[0];
            ASSERT_EQ(Render(fast.root), Render(exact)) << text;
        }
    }
    // A text the fast reader turns down proves nothing here, so enough of the 400000 reads must
    // have been accepted for the comparison to mean something.
    EXPECT_GT(accepted, 1000);
}

} // namespace
} // namespace kestal
