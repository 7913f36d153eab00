#pragma once

#include "tests/support/bot/BotBetweenRuns.h"
#include "tests/support/bot/BotMapVisit.h"
#include "tests/support/bot/TableSight.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace kestal::fw {
class GameObject;
} // namespace kestal::fw

namespace kestal {
class ElementStackToken;
class TabletopManager;
} // namespace kestal

namespace kestal::test {

class SceneDriver;

// A player for the game scene: it looks at the table (TableSight) and makes
// one move at a time with the driver's finger, the way a person would: a tap
// on a verb opens its window, a card is dragged into a slot that takes it, a
// tap on Begin starts the recipe the window found, a tap on Collect lays the
// results on the table, a tap on the cross closes the window. It never calls
// the rules.
//
// The plain strategy fills a verb's primary slot with the card it likes best
// (the hints, strongest first, by element or aspect, then by how much of
// the aspect it has; seeded chance between equals), then the other slots
// with a twin of that card or the cards the hints like best, starts when a
// recipe is found and otherwise takes the cards back and remembers the try
// until the table's cards change; a primary card whose try with others
// found nothing is tried once more alone. The random mode picks any legal move, waiting
// included, with the seed's dice. On a visit to the map it picks a door card
// (BotMapVisit); after an ending it plays the end screen and the legacy
// choice into the next run (BotBetweenRuns).
class PlayerBot {
public:
    struct Options {
        std::uint64_t seed = 1;
        bool random = false;
        // Element or aspect ids the strategy prefers in a slot, strongest
        // first; "id@name" only in the slots of the verb of that name or in
        // the slots of that name. Deck ids name the backs of face-down
        // cards on the map.
        std::vector<std::string> hints = {};
        // Element or aspect ids the strategy keeps out of every slot;
        // "id@name" out of those of that verb or that name.
        std::vector<std::string> avoid = {};
        // Legacy ids the bot begins the next run with, the first on offer;
        // none: the one the ending unlocked.
        std::vector<std::string> nextLegacies = {};
    };

    PlayerBot(SceneDriver& driver, std::function<TabletopManager&()> manager, Options options);
    // Its helpers hold its dice.
    PlayerBot(const PlayerBot&) = delete;
    PlayerBot& operator=(const PlayerBot&) = delete;

    // Makes one move; what it was ("collect talk", "slot funds in work"...),
    // or nothing when the table offers no move now and time must pass.
    std::optional<std::string> Play();
    // Every verb on the table was tried with every card its primary slot
    // takes and none found a recipe, and no situation runs: the table is
    // stuck until something outside the bot changes it.
    bool Stuck() const;
    int MovesMade() const { return _moves; }
    // The cards on the table and the verbs, as "id=quantity;" and "verb.":
    // what the bot sees of the table now.
    std::string TableSeen() const;
    // The legacy the bot began at the last legacy choice.
    const std::string& LegacyBegun() const { return _betweenRuns.Begun(); }

private:
    using Verb = TableSight::Verb;

    // A verb token lying on another, or a token or card lying over a card
    // no finger can reach, is dragged to bare cloth, as a player tidies the
    // table to reach the one beneath.
    std::optional<std::string> Uncover(const TableSight& sight);
    // Drags the object to bare cloth; false when the screen has none.
    bool MoveAside(fw::GameObject& object);
    std::optional<std::string> PlayTable();
    // The table's cloth is dragged to bring a liked card that lies out of
    // reach (past the edge of the screen, under the status bar) towards
    // the middle of the screen, as a player pans to find it; each kind of
    // card now and then.
    std::optional<std::string> BringIntoView(const TableSight& sight);
    bool Panned(const ElementStackToken& card) const;
    std::optional<std::string> PlayStrategy(const TableSight& sight);
    std::optional<std::string> PlayRandom(const TableSight& sight);
    std::optional<std::string> PlayInWindow(const TableSight& sight, const Verb& open);
    std::optional<std::string> OpenSomething(const TableSight& sight);

    // The moves themselves, each followed by frames for the views to settle.
    std::string Open(const TableSight& sight, const Verb& verb);
    std::string Close(const Verb& verb);
    std::string Start(const Verb& verb);
    std::string Collect(const Verb& verb);
    std::string Slot(ElementStackToken& card, const TableSight::Slot& slot, const Verb& verb);
    void Settle();

    // How much the hints like a card in a place ("verb/slot"; none: on the
    // map): 0 for none, more for a stronger hint, and between cards of one
    // hint more for more of its aspect.
    int Liking(const ElementStackToken& card, const std::string& place) const;
    // How much the hints like an id named as it is (a deck's, for the back
    // of a card dealt from it).
    int LikingOfId(const std::string& id) const;
    bool Avoided(const ElementStackToken& card, const std::string& place) const;
    // The best liked card for the place, ties broken by the seed; nothing
    // for none.
    ElementStackToken* Choose(std::vector<ElementStackToken*> cards, bool onlyLiked,
                              const std::string& place);
    // The card for a slot beside the primary one: its twin, or the best
    // liked; nothing for none.
    ElementStackToken* ChooseBeside(const std::vector<ElementStackToken*>& cards, const std::string& place);
    // The try was made on this table not long ago (the table may have
    // changed in ways its signature leaves out).
    bool Tried(const std::string& key) const;
    void Remember(const std::string& key);
    // The open window's try found nothing.
    void RememberTry(const Verb& verb);
    // The try of the open window: its verb, the primary card and whether
    // the other slots were left empty.
    std::string TryKey(const Verb& verb) const;
    static std::string TryKey(const std::string& verbId, const std::string& primary, bool alone);
    // The open window goes to the side with fewer cards, or to the other
    // side once every card left in reach was tried.
    bool WindowGoesRight(const TableSight& sight, const Verb& verb) const;
    // The try that says every card in reach with the window on that side
    // found nothing.
    static std::string Exhausted(const std::string& verbId, bool windowOnRight);
    // The cards on the table (one or "many") and the verbs there, as
    // one text: the tries are forgotten when it changes (a card or verb
    // coming or going, not a card flying or hidden by a window, nor a verb
    // starting or ending, since the same tries would find the same).
    static std::string TableSignature(const TableSight& sight);
    TabletopManager& Manager() const { return _manager(); }

    SceneDriver& _driver;
    std::function<TabletopManager&()> _manager;
    Options _options;
    std::mt19937_64 _dice;
    BotBetweenRuns _betweenRuns;
    BotMapVisit _mapVisit;
    int _moves = 0;
    // Calls of Play, moves or not: the tries' clock.
    int _turns = 0;
    // The card ids the table was panned for, with the turn.
    std::map<std::string, int> _panned;
    std::string _signature;
    // "verb|card" pairs that found no recipe on this table, with the turn
    // they were made at.
    std::map<std::string, int> _tried;
    // The primary card put in the open window this time, and the slots left
    // empty on purpose.
    std::string _primaryTry;
    // The primary card was tried with the cards the hints like beside it
    // and found nothing: this time it goes alone.
    bool _primaryAlone = false;
    // A card went beside the primary one this time.
    bool _withOthers = false;
    std::set<const void*> _leftEmpty;
    bool _windowOnRight = false;
    bool _stuck = false;
};

} // namespace kestal::test
