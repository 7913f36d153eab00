#pragma once

#include "framework/Ref.h"

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kestal {
class ElementStackToken;
class TabletopManager;
} // namespace kestal

namespace kestal::test {

class SceneDriver;

// A visit to the map of doors, played by finger once the deal has landed:
// the face-up card is carried to the open door when the hints like it;
// otherwise a face-down card is turned, which sends the other two away, and
// carried to the door next. The random mode picks any of the three.
class BotMapVisit {
public:
    using Liking = std::function<int(const ElementStackToken&)>;

    BotMapVisit(SceneDriver& driver, std::mt19937_64& dice);

    // A move on the open map; nothing while its cards are dealt or turn.
    std::optional<std::string> Play(const TabletopManager& manager, const Liking& liking, bool random);

private:
    ElementStackToken* Pick(const std::vector<ElementStackToken*>& dealt, const Liking& liking, bool random);
    // The card to carry to the door: the one turned, or one picked from
    // the deal; none while nothing is in reach.
    ElementStackToken* Chosen(const TabletopManager& manager, const Liking& liking, bool random);

    SceneDriver& _driver;
    std::mt19937_64& _dice;
    // The card chosen on this visit: once turned it is the map's only
    // card, no longer one of the deal.
    fw::Ref<ElementStackToken> _picked;
};

} // namespace kestal::test
