#pragma once

#include "framework/Ref.h"

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kestal {
class ElementStackToken;
class MapTokenContainer;
class TabletopManager;
} // namespace kestal

namespace kestal::test {

class SceneDriver;

// A visit to the map of doors, played by finger once the deal has landed:
// the card the hints like best is taken, the face-up one as itself, a
// face-down one as the deck whose back it shows (the door's near, far or
// beyond deck); a face-down card is turned, which sends the other two away,
// and carried to the door next. With nothing liked a face-down card is
// turned at random. The random mode picks any of the three.
class BotMapVisit {
public:
    using Liking = std::function<int(const ElementStackToken&)>;
    using IdLiking = std::function<int(const std::string&)>;

    BotMapVisit(SceneDriver& driver, std::mt19937_64& dice);

    // A move on the open map; nothing while its cards are dealt or turn.
    std::optional<std::string> Play(const TabletopManager& manager, const Liking& liking,
                                    const IdLiking& backLiking, bool random);

private:
    // A card of the deal and the deck it came from.
    struct Dealt {
        ElementStackToken* card;
        std::string deck;
    };
    ElementStackToken* Pick(const std::vector<Dealt>& dealt, const Liking& liking, const IdLiking& backLiking,
                            bool random);
    // The card to carry to the door: the one turned, or one picked from
    // the deal; none while nothing is in reach.
    ElementStackToken* Chosen(const TabletopManager& manager, const Liking& liking,
                              const IdLiking& backLiking, bool random);

    SceneDriver& _driver;
    std::mt19937_64& _dice;
    static bool OnMap(MapTokenContainer& map, const ElementStackToken& card);

    // The card chosen on this visit: once turned it is the map's only
    // card, no longer one of the deal.
    fw::Ref<ElementStackToken> _picked;
};

} // namespace kestal::test
