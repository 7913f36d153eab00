/*
 * Pins the small rules of several value types from the content model, each tested alone and
 * without fixtures or shared setup. The tests concentrate on edges: the first and last value of a
 * range, a second call that must behave differently from the first, text that is missing or
 * malformed, and defaults that replace an empty argument.
 */
#include "content/model/BasicVerb.h"
#include "content/model/Context.h"
#include "content/model/CreatedVerb.h"
#include "content/model/IlluminateLibrarian.h"
#include "content/model/Legacy.h"
#include "content/model/LegacyEventRecordId.h"
#include "content/model/MetaInfo.h"
#include "content/model/Source.h"
#include "content/model/VersionNumber.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

// Casting raw numbers covers the values on both sides of the manual range: 1 and 5 must be
// refused, while 2, 3 and 4 are accepted.
TEST(ContextTest, OnlyThePlayersOwnActionsAreManual) {
    for (int source = 0; source <= 16; ++source) {
        const bool manual = source >= 2 && source <= 4;
        EXPECT_EQ(Context(static_cast<Context::ActionSource>(source)).IsManualAction(), manual) << source;
    }
}

// Comparing the results of two calls compares identity, so a factory that built a new object each
// time would fail here.
TEST(SourceTest, SharedInstancesAreTheSameObjectEachCall) {
    EXPECT_EQ(Source::Fresh(), Source::Fresh());
    EXPECT_EQ(Source::Existing(), Source::Existing());
    EXPECT_EQ(Source::Fresh()->SourceType, SourceType::Fresh);
    EXPECT_EQ(Source::Existing()->SourceType, SourceType::Existing);
    EXPECT_EQ(Source().SourceType, SourceType::Existing);
}

TEST(IlluminateLibrarianTest, TheJournalEntryIsPoppedOnce) {
    IlluminateLibrarian librarian;
    EXPECT_EQ(librarian.PopVoderuJournalEntry(), "");
    EXPECT_TRUE(librarian.GetCurrentIlluminations().empty());
    librarian.AddVoderuJournalEntry("Found by the river.");
    // A second entry is refused while one is waiting, and the refusal must leave the first intact,
    // as the next pop shows.
    EXPECT_THROW(librarian.AddVoderuJournalEntry("again"), std::runtime_error);
    EXPECT_EQ(librarian.PopVoderuJournalEntry(), "Found by the river.");
    EXPECT_EQ(librarian.PopVoderuJournalEntry(), "");
}

TEST(IlluminateLibrarianTest, IlluminationsAreHandedOutAsCopies) {
    IlluminateLibrarian librarian(OrderedMap<std::string>{{"voderujournal", "note"}});
    // Clearing the copy must not reach the librarian, whose entry can still be popped afterwards.
    auto copy = librarian.GetCurrentIlluminations();
    copy.Clear();
    EXPECT_EQ(librarian.PopVoderuJournalEntry(), "note");
}

TEST(VersionNumberTest, PartsAreReadByTheirAccessors) {
    const VersionNumber version("2026.12.a.17");
    EXPECT_EQ(version.GetVersionYear(), 2026);
    EXPECT_EQ(version.GetVersionMonth(), 12);
    EXPECT_EQ(version.GetVersionMinor(), 'a');
    EXPECT_EQ(version.GetVersionBuildNumber(), 17);
    EXPECT_EQ(version.ToString(), "2026.12.a.17");
}

TEST(VersionNumberTest, MajorVersionIsYearAndMonth) {
    const VersionNumber version("2026.12.a.17");
    EXPECT_TRUE(version.MajorVersionMatches(VersionNumber("2026.12.b.3")));
    EXPECT_FALSE(version.MajorVersionMatches(VersionNumber("2026.11.a.17")));
    EXPECT_FALSE(version.MajorVersionMatches(VersionNumber("2025.12.a.17")));
}

TEST(VersionNumberTest, MalformedPartsFailInTheirAccessorOnly) {
    EXPECT_THROW(VersionNumber{std::nullopt}, std::runtime_error);
    const VersionNumber shortVersion("2026.12");
    EXPECT_EQ(shortVersion.GetVersionMonth(), 12);
    EXPECT_THROW(shortVersion.GetVersionMinor(), std::runtime_error);
    EXPECT_THROW(shortVersion.GetVersionBuildNumber(), std::runtime_error);
    EXPECT_THROW(VersionNumber("x.12.a.1").GetVersionYear(), std::runtime_error);
    EXPECT_THROW(VersionNumber("2026.12.ab.1").GetVersionMinor(), std::runtime_error);
    EXPECT_EQ(MetaInfo(VersionNumber("1.2.3.4")).VersionNumber().GetVersionBuildNumber(), 4);
}

TEST(VerbTest, CreatedVerbsAreTransientAndContentVerbsAreNot) {
    const CreatedVerb created("drift", "Drift", "");
    EXPECT_TRUE(created.Transient());
    EXPECT_FALSE(created.AtStart());
    BasicVerb basic("work", "Work", "", true);
    EXPECT_FALSE(basic.Transient());
    EXPECT_TRUE(basic.AtStart());
    EXPECT_EQ(basic.PrimarySlotSpecification(), nullptr);
}

TEST(LegacyTest, AnEmptyStartingVerbIsTheDefaultVerb) {
    const Legacy none("l", "", "", "", "", "", false, {}, {}, "");
    EXPECT_EQ(none.StartingVerbId, "work");
    EXPECT_TRUE(none.Effects.empty());
    const Legacy given("l", "", "", "", "", "", false, {}, {}, "study");
    EXPECT_EQ(given.StartingVerbId, "study");
}

// The lookup is exact about case and answers an unknown name with nullopt rather than an
// exception.
TEST(LegacyEventRecordIdTest, NamesRoundTripExactly) {
    for (const auto id : AllLegacyEventRecordIds)
        EXPECT_EQ(LegacyEventRecordIdFromName(LegacyEventRecordIdName(id)), id);
    EXPECT_EQ(LegacyEventRecordIdName(LegacyEventRecordId::LastPersonKilled), "LastPersonKilled");
    EXPECT_EQ(LegacyEventRecordIdFromName("lastbook"), std::nullopt);
}

} // namespace
} // namespace kestal
