#pragma once

#include "seams/IRecipeSlot.h"
#include "seams/ISituationAnchor.h"

#include <memory>

namespace kestal {

// A situation's token with one of its slots (a greedy slot waiting for a card).
// Pairs are made fresh each beat, so two pairs are the same request when they
// hold the same token and the same slot.
struct TokenAndSlot {
    std::shared_ptr<ISituationAnchor> Token;
    std::shared_ptr<IRecipeSlot> RecipeSlot;

    bool SameAs(const TokenAndSlot& other) const {
        return Token == other.Token && RecipeSlot == other.RecipeSlot;
    }
};

} // namespace kestal
