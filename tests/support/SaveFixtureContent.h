#pragma once

#include "tests/support/CompendiumBuilder.h"

namespace kestal::test {

// The small content that the save tests play on and the save fuzzer's seed
// corpus was saved on: cards with aspects, a unique card, a decaying card,
// a card that opens a child slot, two decks, the verb "study" with a recipe
// that has an ongoing slot, legacies "L1" and "L2" and the ending "drowned".
void AddSaveFixtureContent(CompendiumBuilder& content);

} // namespace kestal::test
