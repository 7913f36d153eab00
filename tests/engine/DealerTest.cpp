/*
 * Deals from small decks and checks how a drawn card becomes the final result. A card starting
 * with "deck:" sends the dealer on to another of the character's decks, until an ordinary card
 * turns up or the chain breaks. Randomness comes from a scripted source shared by the dealer and
 * the decks, so choices can be fixed in advance.
 */
#include "engine/Dealer.h"

#include "content/model/DeckSpec.h"
#include "engine/Character.h"
#include "engine/DeckInstance.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ScriptedRandomSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestal {
namespace {

using ::testing::ElementsAre;

class DealerTest : public ::testing::Test {
protected:
    // A deck whose cards draw top first in the order given.
    std::shared_ptr<DeckInstance> AddDeck(const std::string& id, std::vector<std::string> topFirst) {
        auto spec = std::make_shared<DeckSpec>(id, topFirst, "", false);
        auto deck = std::make_shared<DeckInstance>(spec, random);
        // The card added last is drawn first, so the list is added from its end.
        for (auto card = topFirst.rbegin(); card != topFirst.rend(); ++card)
            deck->Add(*card);
        character.DeckInstances().push_back(deck);
        return deck;
    }

    std::shared_ptr<test::ScriptedRandomSource> random = std::make_shared<test::ScriptedRandomSource>();
    Character character{nullptr};
    Dealer dealer{character, random};
};

TEST_F(DealerTest, ReferenceChainDealsFromTheReferencedDeck) {
    auto first = AddDeck("first", {"deck:second"});
    AddDeck("second", {"deck:third"});
    AddDeck("third", {"prize"});
    EXPECT_EQ(dealer.Deal(*first), "prize");
    // The reference is still in the deck after the deal, ready to lead on again.
    EXPECT_THAT(first->GetCurrentCardsAsList(), ElementsAre("deck:second"));
}

TEST_F(DealerTest, ReferenceToAMissingDeckDealsNothingAndLogs) {
    auto first = AddDeck("first", {"deck:absent"});
    test::CapturedLog log;
    // A broken chain gives an empty id, not an exception, and the logged error names the deck that
    // wasn't found.
    EXPECT_EQ(dealer.Deal(*first), "");
    EXPECT_TRUE(log.HasError("absent"));
}

TEST_F(DealerTest, LoopOfReferencesDealsNothingAndLogs) {
    auto first = AddDeck("first", {"deck:second"});
    AddDeck("second", {"deck:first"});
    test::CapturedLog log;
    EXPECT_EQ(dealer.Deal(*first), "");
    // The loop is reported once and the deal ends, where following the references blindly would
    // never return.
    EXPECT_EQ(log.Errors(), 1);
    auto self = AddDeck("self", {"deck:self"});
    EXPECT_EQ(dealer.Deal(*self), "");
}

TEST_F(DealerTest, MessageIsTheCardsOwnElseARandomDefault) {
    auto spec = std::make_shared<DeckSpec>("door", std::vector<std::string>{"a", "b"}, "", false);
    spec->SetDrawMessages({{"a", "A is here"}});
    spec->SetDefaultDrawMessages({{"one", "first default"}, {"two", "second default"}});
    auto deck = std::make_shared<DeckInstance>(spec, random);
    deck->Add("b");
    deck->Add("a");
    // Meant for the second card, which has no message of its own: 1 picks the second default,
    // counting from 0.
    random->QueueValues({1});

    EXPECT_EQ(dealer.DealWithMessage(*deck).WithMessage, "A is here");
    const auto other = dealer.DealWithMessage(*deck);
    EXPECT_EQ(other.DrawnCard, "b");
    EXPECT_EQ(other.WithMessage, "second default");
}

TEST_F(DealerTest, NoMessagesGivesNone) {
    auto deck = AddDeck("plain", {"a"});
    // With neither own nor default messages the result holds no value at all, which differs from
    // an empty text.
    EXPECT_FALSE(dealer.DealWithMessage(*deck).WithMessage.has_value());
}

TEST_F(DealerTest, UniqueCardLeavesEveryDeck) {
    auto first = AddDeck("first", {"tome", "a", "tome"});
    auto second = AddDeck("second", {"tome"});
    dealer.IndicateUniqueCardManifested("tome");
    // Both copies are gone from the first deck, and the other card keeps its place.
    EXPECT_THAT(first->GetCurrentCardsAsList(), ElementsAre("a"));
    EXPECT_TRUE(second->GetCurrentCardsAsList().empty());
    EXPECT_THAT(second->GetEliminatedCards(), ElementsAre("tome"));
}

} // namespace
} // namespace kestal
