/*
 * Checks how a deck built from a card list is shuffled, drawn, thinned and saved, with fixed
 * random sources. A deck holds no cards until Reset fills it, or until a draw when its spec resets
 * on exhaustion. The end of the list is the top: Draw takes from there and Add puts cards there.
 * Eliminated cards sit in a separate list that Reset consults, so restoring a deck takes both its
 * cards and that list.
 */
#include "engine/DeckInstance.h"

#include "content/model/DeckSpec.h"
#include "engine/SeededRandomSource.h"
#include "tests/support/ScriptedRandomSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestal {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

std::shared_ptr<DeckSpec> Spec(std::vector<std::string> cards, std::string defaultCard = "",
                               bool reset = false) {
    return std::make_shared<DeckSpec>("rumours", std::move(cards), std::move(defaultCard), reset);
}

// Keys 0 keep the starting order, so the last starting card is on top.
std::shared_ptr<test::ScriptedRandomSource> KeepOrder() {
    return std::make_shared<test::ScriptedRandomSource>();
}

TEST(DeckInstance, NullSpecIsRefused) {
    try {
        DeckInstance deck(nullptr);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Can't initialise a deckinstance with a null deckspec");
    }
}

TEST(DeckInstance, StartsEmptyUntilReset) {
    DeckInstance deck(Spec({"a", "b"}), KeepOrder());
    EXPECT_TRUE(deck.GetCurrentCardsAsList().empty());
    deck.Reset();
    EXPECT_THAT(deck.GetCurrentCardsAsList(), ElementsAre("a", "b"));
}

TEST(DeckInstance, ResetShufflesByRandomKeys) {
    // Sorting by ascending key puts b (1) first, then c (2), then a (3), so a ends up on top and
    // is drawn first.
    auto random = std::make_shared<test::ScriptedRandomSource>(std::initializer_list<std::uint32_t>{3, 1, 2});
    DeckInstance deck(Spec({"a", "b", "c"}), random);
    deck.Reset();
    EXPECT_THAT(deck.GetCurrentCardsAsList(), ElementsAre("b", "c", "a"));
    EXPECT_EQ(deck.Draw(), "a");
}

TEST(DeckInstance, EmptyDeckGivesTheDefaultCardOrNothing) {
    // Neither deck resets on exhaustion and both start empty, so Draw falls through to the default
    // card; an unset default comes back as an empty string.
    DeckInstance withDefault(Spec({}, "dust"), KeepOrder());
    EXPECT_EQ(withDefault.Draw(), "dust");
    DeckInstance withoutDefault(Spec({}), KeepOrder());
    EXPECT_EQ(withoutDefault.Draw(), "");
}

TEST(DeckInstance, ExhaustedDeckResetsWithoutEliminatedCards) {
    DeckInstance deck(Spec({"a", "b", "c"}, "", true), std::make_shared<SeededRandomSource>(7));
    deck.EliminateCardWithId("b");
    // The braces fix left-to-right evaluation, so drawn keeps the draw order. The first draw meets
    // an empty deck and fills it with a and c; the third finds it used up and fills it again.
    std::vector<std::string> drawn{deck.Draw(), deck.Draw(), deck.Draw(), deck.Draw()};
    EXPECT_THAT(std::vector(drawn.begin(), drawn.begin() + 2), UnorderedElementsAre("a", "c"));
    EXPECT_THAT(std::vector(drawn.begin() + 2, drawn.end()), UnorderedElementsAre("a", "c"));
}

TEST(DeckInstance, EliminatedCardNeverReturnsEvenAfterBeingAddedBack) {
    DeckInstance deck(Spec({"a", "b", "c"}), KeepOrder());
    deck.EliminateCardWithId("b");
    deck.Add("b");
    deck.Reset();
    EXPECT_THAT(deck.GetCurrentCardsAsList(), ElementsAre("a", "c"));
}

TEST(DeckInstance, EliminatingRemovesEveryCopyAndRecordsStartingCardsOnce) {
    DeckInstance deck(Spec({"a", "b", "a"}), KeepOrder());
    deck.Reset();
    deck.Add("stray");
    deck.EliminateCardWithId("a");
    // The repeat must not record a twice, and stray is removed but not recorded because the spec
    // doesn't list it.
    deck.EliminateCardWithId("a");
    deck.EliminateCardWithId("stray");
    EXPECT_THAT(deck.GetCurrentCardsAsList(), ElementsAre("b"));
    EXPECT_THAT(deck.GetEliminatedCards(), ElementsAre("a"));
}

TEST(DeckInstance, DeckReferenceStaysInTheDeckAndReshuffles) {
    auto random = KeepOrder();
    DeckInstance deck(Spec({"x", "deck:other"}), random);
    deck.Reset();
    // Queued after Reset so that Reset itself uses zero keys. The keys fall to x (5) and
    // deck:other (1), which sorts the reference below x.
    random->QueueKeys({5, 1}); // the reshuffle after drawing the reference
    EXPECT_EQ(deck.Draw(), "deck:other");
    EXPECT_THAT(deck.GetCurrentCardsAsList(), ElementsAre("deck:other", "x"));
}

TEST(DeckInstance, SaveDataRestoredWithAddDrawsInTheSameOrder) {
    DeckInstance saved(Spec({"X", "Y", "Z", "W"}), KeepOrder());
    saved.Reset();
    saved.EliminateCardWithId("W");
    const JsonMap data = saved.GetSaveData();
    EXPECT_EQ(*data.Find("1")->AsString(), "X");
    EXPECT_EQ(*data.Find("3")->AsString(), "Z");
    ASSERT_NE(data.Find("eliminatedCards"), nullptr);
    EXPECT_EQ(*data.Find("eliminatedCards")->AsList(), (JsonList{"W"}));

    DeckInstance restored(Spec({"X", "Y", "Z", "W"}), KeepOrder());
    // Keys count up from 1 at the bottom of the deck, so adding in that order leaves Z on top.
    for (int i = 1; i <= 3; ++i)
        restored.Add(*data.Find(std::to_string(i))->AsString());
    // Without this list the later Reset would deal W back in.
    for (const auto& id : *data.Find("eliminatedCards")->AsList())
        restored.TryAddToEliminatedCardsList(*id.AsString());
    EXPECT_EQ(restored.Draw(), "Z");
    EXPECT_EQ(restored.Draw(), "Y");
    restored.Reset();
    EXPECT_THAT(restored.GetCurrentCardsAsList(), ElementsAre("X", "Y", "Z"));
}

} // namespace
} // namespace kestal
