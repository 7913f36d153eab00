#pragma once

#include <vector>

namespace kestal {

class DraggableToken;
class ElementStackToken;

// "Stack cards": the live cards among some tokens gathered by element and
// mutations, each group's largest stack absorbing the later cards of its
// group it can merge with. Each card finds its group through its element,
// so a table of many cards costs one look-up per card, not a comparison
// with every group.
class ElementStackGrouping {
public:
    // Groups come in the order of their first card among the tokens; within
    // a group the largest quantity comes first and equal quantities keep the
    // tokens' order. Returns the cards that absorbed at least one other, in
    // group order.
    static std::vector<ElementStackToken*> MergeLikeCards(const std::vector<DraggableToken*>& tokens);

    // The live cards among the tokens, grouped as above but not yet sorted.
    static std::vector<std::vector<ElementStackToken*>>
    GroupLikeCards(const std::vector<DraggableToken*>& tokens);
};

} // namespace kestal
