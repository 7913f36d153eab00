/*
 * Merges each sample set of cards twice, once with a plain pairwise search kept here as the
 * reference and once with ElementStackGrouping::MergeLikeCards, and requires the same result from
 * both. Lay turns a case's specs into tokens, a merge changes those tokens in place, and
 * Quantities and Places turn the outcome into numbers to compare. The first layout still lies on
 * the table when the second is laid, so each merge has to keep to the list it is given.
 */
#include "framework/GameObject.h"
#include "tabletop/cards/ElementStackGrouping.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/AbstractTokenContainer.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/support/CardTable.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/SceneBuilding.h"
#include "tests/support/SceneDriver.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestal {
namespace {

// Ash carries a heat aspect for the cases to mutate. Ember has a lifetime, which is what keeps two
// otherwise equal embers from merging.
std::shared_ptr<Compendium> GroupingContent() {
    test::CompendiumBuilder content;
    content.AddElement("ash", {{"heat", 1}});
    content.AddElement("ember").Lifetime = 30;
    content.AddElement("dropzone");
    return content.Build();
}

// A window's slot: its cards take no merge.
class SlotContainer : public AbstractTokenContainer {
public:
    void Initialise() override { CreateStacksManager(ElementStacksManager::SLOT); }
    std::string GetSaveLocationInfoForDraggable(DraggableToken&) override { return "slot"; }
};

enum class Where { Table, Held, Slot };

// The defaults let a case give just an element and a quantity for a plain table card; a held or
// slotted one has to spell out a heat of 0 to reach the last field.
struct CardSpec {
    const char* element;
    int quantity;
    int heat = 0; // a mutation of the aspect, none at 0
    Where where = Where::Table;
};

// The expected quantities follow the order of the cards, but the absorbers follow the order in
// which their groups first appear.
struct GroupingCase {
    const char* name;
    std::vector<CardSpec> cards;
    // Each card's quantity afterwards, 0 for a card merged away.
    std::vector<int> expected;
    // The cards that absorbed others, by their place in the case.
    std::vector<int> absorbers;
};

// The grouping as first written: each card's group found by comparing its
// element-and-mutations id with every group's, and each card merged into
// its group's largest stack one at a time.
std::vector<ElementStackToken*> MergeLikeCardsPairwise(const std::vector<ElementStackToken*>& cards) {
    std::vector<std::vector<ElementStackToken*>> groups;
    for (ElementStackToken* card : cards) {
        const auto group = std::find_if(groups.begin(), groups.end(), [card](const auto& cardsOfGroup) {
            return cardsOfGroup.front()->EntityWithMutationsId() == card->EntityWithMutationsId();
        });
        // New groups go to the back, so they stand in the order of their first cards. None is ever
        // empty, which front() above and begin() + 1 below rely on.
        if (group == groups.end())
            groups.push_back({card});
        else
            group->push_back(card);
    }
    std::vector<ElementStackToken*> absorbers;
    for (auto& group : groups) {
        // The sort must be stable: with quantities 1, 3, 2, 3, 1 the two threes keep their order,
        // so the card at place 1 leads and grows to 3 + 3 + 2 + 1 + 1 = 10.
        std::stable_sort(group.begin(), group.end(),
                         [](const ElementStackToken* a, const ElementStackToken* b) {
                             return a->Quantity() > b->Quantity();
                         });
        bool merged = false;
        // Sharing an id is not enough: the leader is asked about each card just before taking it,
        // and a refused card, such as one held or in a slot, keeps its quantity.
        for (auto other = group.begin() + 1; other != group.end(); ++other)
            if (group.front()->CanMergeWith(**other)) {
                group.front()->MergeIntoStack(**other);
                merged = true;
            }
        if (merged)
            absorbers.push_back(group.front());
    }
    return absorbers;
}

class ElementStackGroupingSceneTest : public ::testing::TestWithParam<GroupingCase> {
protected:
    ElementStackGroupingSceneTest() : table(GroupingContent()) {
        fw::GameObject* panel = test::Panel("Slot", &table.Table().Owner(), {0, -250}, {300, 200},
                                            fw::Colour::FromBytes(28, 67, 98), 12);
        slot = panel->AddComponent<SlotContainer>();
        // This creates the manager that Lay adds slot cards to, so it has to run before the first
        // layout.
        slot->Initialise();
    }

    // The case's cards, laid out afresh in the case's order.
    std::vector<ElementStackToken*> Lay(const std::vector<CardSpec>& specs) {
        std::vector<ElementStackToken*> cards;
        for (const CardSpec& spec : specs) {
            ElementStackToken* card = nullptr;
            if (spec.where == Where::Slot)
                card = dynamic_cast<ElementStackToken*>(
                    slot->GetElementStacksManager()
                        .AddAndReturnStack(spec.element, spec.quantity, Source::Existing(),
                                           Context(Context::ActionSource::Loading))
                        .get());
            else
                card = &table.Place(spec.element, spec.quantity, {0, 0});
            if (spec.heat != 0)
                card->SetMutation("heat", spec.heat, false);
            card->IsInAir = spec.where == Where::Held;
            cards.push_back(card);
        }
        return cards;
    }

    static std::vector<int> Quantities(const std::vector<ElementStackToken*>& cards) {
        std::vector<int> quantities;
        for (const ElementStackToken* card : cards)
            quantities.push_back(card->Defunct() ? 0 : card->Quantity());
        return quantities;
    }

    // An absorber that is not among the cards gets the place cards.size(), one past the last, so a
    // merge that strayed to other cards fails the comparison.
    static std::vector<int> Places(const std::vector<ElementStackToken*>& cards,
                                   const std::vector<ElementStackToken*>& absorbers) {
        std::vector<int> places;
        for (const ElementStackToken* absorber : absorbers)
            places.push_back(
                static_cast<int>(std::find(cards.begin(), cards.end(), absorber) - cards.begin()));
        return places;
    }

    test::SceneDriver driver;
    test::CardTable table;
    SlotContainer* slot = nullptr;
};

TEST_P(ElementStackGroupingSceneTest, MergesTheSameCardsIntoTheSameStacksAsThePairwiseSearch) {
    const GroupingCase& sample = GetParam();
    // The reference merge changes its cards for good, so the second merge needs a fresh layout of
    // its own.
    const std::vector<ElementStackToken*> pairwise = Lay(sample.cards);
    const std::vector<int> pairwiseAbsorbers = Places(pairwise, MergeLikeCardsPairwise(pairwise));

    const std::vector<ElementStackToken*> grouped = Lay(sample.cards);
    const std::vector<DraggableToken*> tokens(grouped.begin(), grouped.end());
    const std::vector<int> absorbers = Places(grouped, ElementStackGrouping::MergeLikeCards(tokens));

    EXPECT_EQ(Quantities(grouped), Quantities(pairwise));
    EXPECT_EQ(absorbers, pairwiseAbsorbers);
    // Agreement alone would let through a mistake shared by both merges, so the result is also
    // held against the numbers written in the case.
    EXPECT_EQ(Quantities(grouped), sample.expected);
    EXPECT_EQ(absorbers, sample.absorbers);
}

// In the second case heats of 0, 2 and 3 make three groups: places 0 and 2 give 3 at place 2,
// places 1 and 3 give 2 at place 1, and place 4 stays alone. The group without heat came first, so
// the absorbers read 2, 1.
INSTANTIATE_TEST_SUITE_P(
    Tables, ElementStackGroupingSceneTest,
    ::testing::Values(
        GroupingCase{"MoreThanTwoTwinsGoToTheFirstOfTheLargest",
                     {{"ash", 1}, {"ash", 3}, {"ash", 2}, {"ash", 3}, {"ash", 1}},
                     {0, 10, 0, 0, 0},
                     {1}},
        GroupingCase{"OtherMutationsAreAnotherGroup",
                     {{"ash", 1}, {"ash", 1, 2}, {"ash", 2}, {"ash", 1, 2}, {"ash", 1, 3}},
                     {0, 2, 3, 0, 1},
                     {2, 1}},
        GroupingCase{"DecayingCardsStayApartAndOthersStillMerge",
                     {{"ember", 1}, {"ash", 1}, {"ember", 1}, {"ash", 1}},
                     {1, 2, 1, 0},
                     {1}},
        GroupingCase{"AHeldCardAndACardInASlotAreNotTaken",
                     {{"ash", 1}, {"ash", 1, 0, Where::Held}, {"ash", 1, 0, Where::Slot}, {"ash", 2}},
                     {0, 1, 1, 3},
                     {3}},
        GroupingCase{"NothingAlikeMergesNothing", {{"ash", 1}, {"ember", 1}, {"ash", 1, 2}}, {1, 1, 1}, {}}),
    [](const ::testing::TestParamInfo<GroupingCase>& sample) { return std::string(sample.param.name); });

} // namespace
} // namespace kestal
