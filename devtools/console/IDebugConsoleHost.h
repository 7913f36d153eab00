#pragma once

#include <string>

namespace kestal {

class IElementStack;
class ITokenContainer;

// What only the game scene can do for the developer console: its table of
// cards, the choreographer's arrangement, the music and the storefronts.
// The game scene implements it and outlives the console it hosts.
class IDebugConsoleHost {
public:
    virtual ~IDebugConsoleHost() = default;

    // The table's container of cards.
    virtual ITokenContainer& Table() = 0;
    // Lays a card of the table out again at a free place.
    virtual void ArrangeOnTable(IElementStack& stack) = 0;
    virtual void PlayNextTrack() = 0;
    // Unlocks or resets an achievement on every storefront of this run.
    virtual void SetAchievement(const std::string& achievementId, bool unlocked) = 0;
};

} // namespace kestal
