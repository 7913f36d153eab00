/*
 * Checks how LocalDateTime turns moments into local date fields, how it writes and reads them as
 * text, and how its values are ordered. The time zone is process-wide state in the TZ variable, so
 * the fixture saves it before each test and restores it afterwards, while the tests that convert
 * moments choose their own zone first. Parsing is covered by a separate table-driven suite that
 * sets no zone.
 */
#include "framework/LocalDateTime.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kestal::fw {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LocalDateTime and outside the unnamed one. Failed comparisons then show readable text.
void PrintTo(const LocalDateTime& value, std::ostream* out) {
    *out << value.Text();
}

namespace {

using std::chrono::seconds;
using std::chrono::system_clock;

// Runs each test in a fixed time zone, written as a POSIX rule so that no
// zone database is needed, and puts the process's own zone back afterwards.
class LocalDateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string because a later setenv may invalidate the pointer that getenv
        // returns.
        if (const char* zone = std::getenv("TZ"))
            _previousZone = zone;
    }
    void TearDown() override {
        // An absent value means TZ was not set at all. It is then removed, since an empty TZ is
        // not the same as none.
        if (_previousZone)
            setenv("TZ", _previousZone->c_str(), 1);
        else
            unsetenv("TZ");
        // Makes the C library read TZ again; changing the variable alone need not affect later
        // conversions.
        tzset();
    }
    // In a POSIX rule the number is what must be added to local time to get UTC, so zones ahead of
    // UTC carry a minus sign: EAST-9 is UTC+9.
    static void UseZone(const char* rule) {
        setenv("TZ", rule, 1);
        tzset();
    }

private:
    std::optional<std::string> _previousZone;
};

TEST_F(LocalDateTimeTest, FormatsAMomentInTheLocalZone) {
    const auto moment = system_clock::from_time_t(1772906709); // 2026-03-07 18:05:09 UTC
    UseZone("UTC0");
    EXPECT_EQ(LocalDateTime::At(moment).Text(), "2026/03/07 18:05:09");
    UseZone("EAST-9"); // nine hours ahead: the next day
    EXPECT_EQ(LocalDateTime::At(moment).Text(), "2026/03/08 03:05:09");
    UseZone("WEST5"); // five hours behind
    EXPECT_EQ(LocalDateTime::At(moment).Text(), "2026/03/07 13:05:09");
}

TEST_F(LocalDateTimeTest, PadsEveryFieldToItsWidth) {
    UseZone("UTC0");
    EXPECT_EQ(LocalDateTime::At(system_clock::from_time_t(0)).Text(), "1970/01/01 00:00:00");
    // Built from its fields without any conversion, which makes it easy to try a year of only
    // three digits.
    const LocalDateTime early{987, 2, 3, 4, 5, 6};
    EXPECT_EQ(early.Text(), "0987/02/03 04:05:06");
}

TEST_F(LocalDateTimeTest, NowReadsBackAndLiesBetweenTwoReadings) {
    UseZone("UTC0");
    // The second of margin on either side leaves room for the clock being nudged between the
    // readings. Under UTC no daylight-saving change can set local time back.
    const LocalDateTime before = LocalDateTime::At(system_clock::now() - seconds(1));
    const LocalDateTime now = LocalDateTime::Now();
    const LocalDateTime after = LocalDateTime::At(system_clock::now() + seconds(1));
    EXPECT_EQ(LocalDateTime::Parse(now.Text()), now);
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST_F(LocalDateTimeTest, ValuesOrderAsTheMomentsTheyName) {
    // value() throws when a text does not parse, so a mistyped literal fails the test instead of
    // comparing two empty results.
    const auto parse = [](const char* text) { return LocalDateTime::Parse(text).value(); };
    // In these pairs the earlier value has larger numbers in its later fields, such as day 31
    // against day 1, so the comparison must go from year down to second.
    EXPECT_LT(parse("2025/12/31 23:59:59"), parse("2026/01/01 00:00:00"));
    EXPECT_LT(parse("2026/01/31 00:00:00"), parse("2026/02/01 00:00:00"));
    EXPECT_LT(parse("2026/02/01 09:59:59"), parse("2026/02/01 10:00:00"));
    EXPECT_EQ(parse("2026/02/01 10:00:00"), parse("2026/02/01 10:00:00"));
}

// One row of the parse table; nullopt means that Parse has to refuse the text.
struct ParseCase {
    const char* text;
    std::optional<LocalDateTime> expected;
};

class LocalDateTimeParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LocalDateTimeParseTest, AcceptsOnlyTheExactFormWithFieldsInRange) {
    EXPECT_EQ(LocalDateTime::Parse(GetParam().text), GetParam().expected) << GetParam().text;
}

// Several refused texts have the right length of 19 characters, such as the one starting with a
// plus sign, so a length check alone would let them through. The Arabic-Indic case is split into
// two literals because a hex escape takes in all hex digits that follow; joined, the 026 would
// become part of it.
INSTANTIATE_TEST_SUITE_P(Cases, LocalDateTimeParseTest,
                         ::testing::ValuesIn(std::vector<ParseCase>{
                             {"2026/03/07 18:05:09", LocalDateTime{2026, 3, 7, 18, 5, 9}},
                             {"0001/01/01 00:00:00", LocalDateTime{1, 1, 1, 0, 0, 0}},
                             {"9999/12/31 23:59:59", LocalDateTime{9999, 12, 31, 23, 59, 59}},
                             {"2024/02/29 12:00:00", LocalDateTime{2024, 2, 29, 12, 0, 0}}, // leap year
                             {"2000/02/29 12:00:00", LocalDateTime{2000, 2, 29, 12, 0, 0}}, // leap century
                             // Fields out of range
                             {"0000/01/01 00:00:00", std::nullopt},
                             {"2026/00/07 18:05:09", std::nullopt},
                             {"2026/13/07 18:05:09", std::nullopt},
                             {"2026/03/00 18:05:09", std::nullopt},
                             {"2026/04/31 18:05:09", std::nullopt},
                             {"2025/02/29 12:00:00", std::nullopt},
                             {"1900/02/29 12:00:00", std::nullopt}, // not a leap year
                             {"2026/03/07 24:00:00", std::nullopt},
                             {"2026/03/07 18:60:09", std::nullopt},
                             {"2026/03/07 18:05:60", std::nullopt},
                             // Anything but the exact form
                             {"", std::nullopt},
                             {"2026/03/07", std::nullopt},
                             {"2026/3/7 18:05:09", std::nullopt},
                             {"2026-03-07 18:05:09", std::nullopt},
                             {"2026/03/07T18:05:09", std::nullopt},
                             {"2026/03/07 18:05:09 ", std::nullopt},
                             {" 2026/03/07 18:05:09", std::nullopt},
                             {"2026/03/07 18:05:9x", std::nullopt},
                             {"+026/03/07 18:05:09", std::nullopt},
                             {"2026/03/07 18:05:09.5", std::nullopt},
                             {"\xd9\xa2"
                              "026/03/07 18:05:09",
                              std::nullopt}, // an Arabic-Indic digit
                         }));

} // namespace
} // namespace kestal::fw
