/*
 * Tests the UTF-8 helpers: counting UTF-16 units, turning a byte offset into a unit offset,
 * appending a code point and changing case. Most cases sit in tables of input and expected result,
 * many with non-ASCII characters written as escapes so that the exact code points are visible.
 * Ill-formed bytes run through several tables, since the helpers must count or keep them without
 * failing.
 */
#include "framework/TextUtilities.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestal::fw {
namespace {

struct LengthCase {
    const char* name;
    std::string text;
    std::size_t units;
};

class Utf16LengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(Utf16LengthTest, CountsSixteenBitUnits) {
    EXPECT_EQ(Utf16Length(GetParam().text), GetParam().units);
}

// A character above U+FFFF takes two units, so "a", an emoji, "b" and another such character make
// 1 + 2 + 1 + 2 = 6. Each byte that is not part of a well-formed character counts as one: "ok" and
// three bytes of a cut-off sequence make 5. The last literal is in two pieces because the letter a
// would otherwise be read as part of the hex escape before it.
INSTANTIATE_TEST_SUITE_P(Cases, Utf16LengthTest,
                         ::testing::ValuesIn(std::vector<LengthCase>{
                             {"Empty", "", 0},
                             {"Ascii", "A quiet room", 12},
                             {"TwoByteCharacters", "\u00e9t\u00e9 \u0451\u0436", 6},
                             {"ThreeByteCharacters", "\u65e5\u672c\u8a9e\u20ac", 4},
                             {"AboveTheBasicPlaneCountsTwo", "a\U0001F600b\U00010348", 6},
                             {"StrayContinuationByte", "a\x80z", 3},
                             {"BytesThatNeverStartACharacter", "\xc0\xc1\xf5\xff", 4},
                             {"OverlongFormIsTwoBytes", "\xc0\xaf", 2},
                             {"EncodedSurrogateIsThreeBytes", "\xed\xa0\x80", 3},
                             {"BeyondTheLastCodePoint", "\xf4\x90\x80\x80", 4},
                             {"TruncatedAtTheEnd", "ok\xf0\x9f\x98", 5},
                             {"TruncatedBeforeAnotherCharacter",
                              "\xe2\x82"
                              "a",
                              3},
                         }),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Utf16OffsetTest, CountsTheCharactersStartingBeforeTheOffset) {
    // Bytes: 'a' at 0, the euro sign at 1-3, a four-byte emoji at 4-7, 'b' at 8.
    const std::string text = "a\u20ac\U0001F600b";
    // An offset inside a character counts that character in full: byte 2 lies within the euro sign
    // and gives 1 + 1 = 2, byte 5 lies within the emoji and gives 1 + 1 + 2 = 4. Offsets past the
    // end give the length of the whole text, 5.
    const std::vector<std::pair<std::size_t, std::size_t>> byteToUnits{
        {0, 0}, {1, 1}, {2, 2}, {4, 2}, {5, 4}, {7, 4}, {8, 4}, {9, 5}, {100, 5}};
    for (const auto& [byteOffset, units] : byteToUnits)
        EXPECT_EQ(Utf16Offset(text, byteOffset), units) << "byte offset " << byteOffset;
}

TEST(AppendUtf8Test, WritesEachLengthOfSequence) {
    std::string text;
    // One, two, three and four bytes, then the last valid code point. All go into the same string,
    // so a call that overwrote earlier text would show.
    for (const char32_t c : {U'A', U'\u00e9', U'\u20ac', U'\U0001F600', U'\U0010FFFF'})
        AppendUtf8(c, text);
    EXPECT_EQ(text, "A\u00e9\u20ac\U0001F600\U0010FFFF");
}

struct UpperCase {
    const char* name;
    std::string text;
    std::string upper;
};

class ToUpperCaseTest : public ::testing::TestWithParam<UpperCase> {};

TEST_P(ToUpperCaseTest, MapsSmallLettersToCapitals) {
    EXPECT_EQ(ToUpperCase(GetParam().text), GetParam().upper);
}

// The result can be longer than the input: sharp s becomes SS, and U+0390 becomes a capital iota
// followed by two combining marks. A capital can also lie in another block, as for U+00FF, which
// maps to U+0178. Letters outside the covered ranges stay as they are even where a capital exists,
// such as the full-width a (U+FF41), and so do ill-formed bytes, while the letters around them are
// still changed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToUpperCaseTest,
    ::testing::ValuesIn(std::vector<UpperCase>{
        {"Ascii", "The Lamp, the Door & 12 keys!", "THE LAMP, THE DOOR & 12 KEYS!"},
        {"LatinSupplement", "\u00e0\u00e9\u00ee\u00f5\u00fc\u00e7\u00f1\u00f8\u00fe\u00ff",
         "\u00c0\u00c9\u00ce\u00d5\u00dc\u00c7\u00d1\u00d8\u00de\u0178"},
        {"LatinSupplementSigns", "\u00f7\u00d7\u00aa\u00ba", "\u00f7\u00d7\u00aa\u00ba"},
        {"MicroSignBecomesMu", "5 \u00b5m", "5 \u039cM"},
        {"SharpSBecomesTwoLetters", "Stra\u00dfe", "STRASSE"},
        {"LatinExtendedA",
         "\u0101\u0107\u010d\u0111\u011b\u011f\u0131\u0133\u013a\u0142\u0144\u0148\u014b\u0151\u0153"
         "\u0159\u015b\u0161\u0165\u016f\u0171\u0175\u0177\u017a\u017e\u017f",
         "\u0100\u0106\u010c\u0110\u011a\u011eI\u0132\u0139\u0141\u0143\u0147\u014a\u0150\u0152"
         "\u0158\u015a\u0160\u0164\u016e\u0170\u0174\u0176\u0179\u017dS"},
        {"LatinExtendedACapitalsStay", "\u0100\u0130\u0139\u0147\u014a\u0178\u0179\u0138",
         "\u0100\u0130\u0139\u0147\u014a\u0178\u0179\u0138"},
        {"Greek", "\u03b1\u03b2\u03b3\u03b4 \u03bb\u03cc\u03b3\u03bf\u03c2 \u03c8\u03c9",
         "\u0391\u0392\u0393\u0394 \u039b\u038c\u0393\u039f\u03a3 \u03a8\u03a9"},
        {"GreekWithAccentsAndDiaereses", "\u03ac\u03ad\u03ae\u03af\u03cc\u03cd\u03ce\u03ca\u03cb",
         "\u0386\u0388\u0389\u038a\u038c\u038e\u038f\u03aa\u03ab"},
        {"GreekIotaWithDiaeresisAndTonos", "\u0390", "\u0399\u0308\u0301"},
        {"GreekArchaicAndSymbolForms",
         "\u0371\u0377\u037b\u03d0\u03d1\u03d5\u03d6\u03d7\u03d9\u03e3\u03f0\u03f1\u03f2\u03f3\u03f5\u03f8"
         "\u03fb",
         "\u0370\u0376\u03fd\u0392\u0398\u03a6\u03a0\u03cf\u03d8\u03e2\u039a\u03a1\u03f9\u037f\u0395\u03f7"
         "\u03fa"},
        {"GreekUpsilonWithDiaeresisAndTonos", "\u03b0", "\u03a5\u0308\u0301"},
        {"CyrillicHistoricLetters", "\u0461\u0481\u048b\u04bf", "\u0460\u0480\u048a\u04be"},
        {"Cyrillic", "\u0451\u043b\u043a\u0430 \u044d\u0442\u043e \u044f",
         "\u0401\u041b\u041a\u0410 \u042d\u0422\u041e \u042f"},
        {"CyrillicBeyondRussian", "\u0452\u0454\u0456\u0457\u0458\u045f\u0491\u04c2\u04cf\u04d1\u04e9\u0501",
         "\u0402\u0404\u0406\u0407\u0408\u040f\u0490\u04c1\u04c0\u04d0\u04e8\u0500"},
        {"CjkAndKanaStay", "\u6708\u306e\u5149\u30ab\u30fc\u30c9 \ud55c\uae00",
         "\u6708\u306e\u5149\u30ab\u30fc\u30c9 \ud55c\uae00"},
        {"OtherScriptsStay", "\u0180\u0561\U0001F600 \uff41", "\u0180\u0561\U0001F600 \uff41"},
        {"IllFormedBytesStay",
         "a\xff"
         "b\xc3",
         "A\xff"
         "B\xc3"},
        {"LetterBeforeAStrayByte", "\u00e9\x80", "\u00c9\x80"},
    }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ToUpperCaseTest, CapitalsOfTheCoveredScriptsAreAlreadyUpperCase) {
    // Every character up to the end of the Cyrillic Supplement: upper-casing
    // twice gives what upper-casing once does, so no capital is mistaken for
    // a small letter where small and capital letters alternate.
    for (char32_t c = 0x20; c <= 0x052F; ++c) {
        // Skips the control characters from U+0080 to U+009F.
        if (c >= 0x80 && c < 0xA0)
            continue;
        std::string utf8;
        AppendUtf8(c, utf8);
        const std::string once = ToUpperCase(utf8);
        // Whether the capital is the even or the odd code point varies within a block: U+0101 maps
        // down to U+0100, but U+013A to U+0139. A wrong parity would turn a capital into its
        // neighbour, and the second pass would then often change it again.
        EXPECT_EQ(ToUpperCase(once), once) << "U+" << std::hex << static_cast<unsigned>(c);
    }
}

} // namespace
} // namespace kestal::fw

// Stands outside the namespace, so the calls are fully qualified.
TEST(ToLowerAsciiTest, LowersOnlyAsciiLetters) {
    EXPECT_EQ(kestal::fw::ToLowerAscii("Lever_LastBook"), "lever_lastbook");
    // The accented capitals are multi-byte in UTF-8 and must come through unchanged, while the T
    // between them is lowered.
    EXPECT_EQ(kestal::fw::ToLowerAscii("ÉTÉ-42_X"), "ÉtÉ-42_x");
}
