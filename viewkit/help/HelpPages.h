#pragma once

#include "viewkit/help/HelpPage.h"

#include <vector>

namespace kestal {

// The guide the game ships: the table, a card, a verb, a verb at work and
// time, in reading order. Its words come from the string table, so the one
// guide serves each culture that has a help page set.
struct HelpPages {
    static std::vector<HelpPage> Guide();
};

} // namespace kestal
