/*
 * Gathers like cards into groups, then merges each group into its largest stack. GroupLikeCards
 * only sorts tokens into lists and changes no card; MergeLikeCards orders each list and does the
 * merging.
 */
#include "tabletop/cards/ElementStackGrouping.h"

#include "content/model/Element.h"
#include "tabletop/cards/ElementStackToken.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <unordered_map>

namespace kestal {

std::vector<std::vector<ElementStackToken*>>
ElementStackGrouping::GroupLikeCards(const std::vector<DraggableToken*>& tokens) {
    std::vector<std::vector<ElementStackToken*>> groups;
    // The groups of each element, usually one: cards of one element with
    // other mutations are other groups.
    std::unordered_map<std::string_view, std::vector<std::size_t>> groupsOfElement;
    for (DraggableToken* token : tokens) {
        auto* card = dynamic_cast<ElementStackToken*>(token);
        if (!card || card->Defunct())
            continue;
        // The view borrows the element's own Id, so elements must outlive this call's map. Cards
        // without an element share the empty key.
        const std::string_view elementId = card->GetElement() ? std::string_view(card->GetElement()->Id) : "";
        std::vector<std::size_t>& ofElement = groupsOfElement[elementId];
        const auto alike = std::find_if(ofElement.begin(), ofElement.end(), [&](std::size_t group) {
            // Comparing with the first card is enough, as every member was matched against it on
            // joining.
            return groups[group].front()->SameElementAndMutationsAs(*card);
        });
        if (alike != ofElement.end()) {
            groups[*alike].push_back(card);
            continue;
        }
        // The size before the push is the new group's index. Indices stay valid when the vector
        // grows.
        ofElement.push_back(groups.size());
        groups.push_back({card});
    }
    return groups;
}

std::vector<ElementStackToken*>
ElementStackGrouping::MergeLikeCards(const std::vector<DraggableToken*>& tokens) {
    const auto larger = [](const ElementStackToken* a, const ElementStackToken* b) {
        return a->Quantity() > b->Quantity();
    };
    std::vector<ElementStackToken*> absorbers;
    std::vector<ElementStackToken*> joining;
    for (std::vector<ElementStackToken*>& cards : GroupLikeCards(tokens)) {
        // Mostly single cards: a sorted group is left as it is.
        if (!std::is_sorted(cards.begin(), cards.end(), larger))
            std::stable_sort(cards.begin(), cards.end(), larger);
        ElementStackToken& first = *cards.front();
        joining.clear();
        // Only the first card is tried as absorber: with quantities 1, 3, 2 the order becomes 3,
        // 2, 1, and a card the 3 can't merge with stays separate.
        std::copy_if(cards.begin() + 1, cards.end(), std::back_inserter(joining),
                     [&first](const ElementStackToken* other) { return first.CanMergeWith(*other); });
        if (joining.empty())
            continue;
        first.MergeIntoStack(joining);
        absorbers.push_back(&first);
    }
    return absorbers;
}

} // namespace kestal
