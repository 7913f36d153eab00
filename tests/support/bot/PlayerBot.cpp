#include "tests/support/bot/PlayerBot.h"

#include "content/model/AspectsDictionary.h"
#include "engine/SituationController.h"
#include "framework/GameObject.h"
#include "framework/ui/Button.h"
#include "framework/ui/Text.h"
#include "game/SpeedController.h"
#include "game/TabletopManager.h"
#include "situations/slots/RecipeSlot.h"
#include "situations/token/SituationToken.h"
#include "situations/window/SituationWindow.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tests/support/SceneDriver.h"

#include <algorithm>
#include <map>

namespace kestal::test {

namespace {

using Pointer = SceneDriver::Pointer;
using Spot = SceneDriver::Spot;

// Frames after a move for flights, fades and the window's layout to end.
constexpr int SettleFrames = 20;
// Where the open window's title is moved, as a share of the screen's width
// from the side it goes to: a window opens over the middle of the table,
// where the cards lie.
constexpr float WindowAside = 0.2f;
// Frames at most for a window to fade in.
constexpr int MaxFadeFrames = 60;
// The fade is looked at every few frames: only the last frame of a run is
// drawn.
constexpr int FadeCheckFrames = 6;
// In random mode, one move in this many is to let time pass.
constexpr int RandomWaitShare = 4;
// A hint's place in the list outweighs any amount of its aspect on a card:
// between cards the same hint likes, the one with more of it is liked more
// (a slot's aspects add up towards a recipe's requirement).
constexpr int HintStrength = 100;

constexpr const char* AnyCard = "*";
// Quantities of a card from this many on are alike to the tries: a third
// coin seldom changes what a verb finds (a pair often does), and the tries
// are made again after so many turns (a move or a wait) in any case.
constexpr int ManyCards = 2;
constexpr int TryMemoryTurns = 150;
// A card the bot panned the table for is looked for again after so many
// turns: cards come back from the verbs to where the table lays them.
constexpr int PanMemoryTurns = 600;
// Hints and avoided ids named for a verb or slot hold here: the bot looks
// for a card it may want somewhere.
constexpr const char* AnyPlace = "*";
// The bare cloth a pan of the table starts from, around the finger.
constexpr float PanClearance = 60;

// A hint or avoided id "id" holds in every slot, "id@name" only in the
// slots of the verb of that name or in the slots of that name (and never on
// the map): how much of it the card has there (1 for the card's own id), 0
// where it does not hold. The place is "verb/slot".
int Amount(const ElementStackToken& card, const AspectsDictionary& aspects, const std::string& entry,
           const std::string& place) {
    const std::size_t at = entry.find('@');
    if (at != std::string::npos && place != AnyPlace) {
        const std::string name = entry.substr(at + 1);
        const std::size_t slash = place.find('/');
        if (slash == std::string::npos || (name != place.substr(0, slash) && name != place.substr(slash + 1)))
            return 0;
    }
    const std::string id = entry.substr(0, at);
    return card.EntityId() == id ? 1 : aspects.AspectValue(id);
}

std::string PlaceOf(const std::string& verbId, const IRecipeSlot& slot) {
    const auto specification = slot.GoverningSlotSpecification();
    return verbId + "/" + (specification ? specification->Id : "");
}

} // namespace

PlayerBot::PlayerBot(SceneDriver& driver, std::function<TabletopManager&()> manager, Options options)
    : _driver(driver), _manager(std::move(manager)), _options(std::move(options)), _dice(_options.seed),
      _betweenRuns(driver, _options.nextLegacies, _dice), _mapVisit(driver, _dice) {}

std::optional<std::string> PlayerBot::Play() {
    std::optional<std::string> move = BotBetweenRuns::Showing() ? _betweenRuns.Play() : PlayTable();
    ++_turns;
    if (move)
        ++_moves;
    return move;
}

std::optional<std::string> PlayerBot::PlayTable() {
    TabletopManager& manager = Manager();
    if (manager.IsMapVisitOpen()) {
        _stuck = false;
        return _mapVisit.Play(
            manager, [this](const ElementStackToken& card) { return Liking(card, ""); },
            [this](const std::string& deck) { return LikingOfId(deck); }, _options.random);
    }
    // A loaded game and a closed map visit leave the game paused.
    if (SpeedController* speed = manager.speedController.Get();
        speed && speed->GetPausedState() && !speed->IsLocked()) {
        _driver.Tap("PauseButton", Pointer::Finger());
        return "unpause";
    }
    const TableSight sight(_driver, manager);
    if (std::optional<std::string> move = Uncover(sight))
        return move;
    return _options.random ? PlayRandom(sight) : PlayStrategy(sight);
}

std::optional<std::string> PlayerBot::BringIntoView(const TableSight& sight) {
    if (sight.OpenWindow())
        return std::nullopt;
    // The best liked card on the table that no finger can take where it
    // lies, not looked for lately.
    ElementStackToken* hidden = nullptr;
    for (ElementStackToken* card : sight.CardsOnTable()) {
        const bool inReach =
            std::find(sight.Cards().begin(), sight.Cards().end(), card) != sight.Cards().end();
        if (inReach || card->IsInAir || !card->IsFront() || Panned(*card) || Avoided(*card, "") ||
            Liking(*card, AnyPlace) == 0)
            continue;
        if (!hidden || Liking(*card, AnyPlace) > Liking(*hidden, AnyPlace))
            hidden = card;
    }
    const auto rect = hidden ? _driver.ScreenRect(hidden->Owner()) : std::nullopt;
    if (!rect)
        return std::nullopt;
    _panned[hidden->EntityId()] = _turns;
    const auto screen = _driver.Screen();
    const fw::Vec2 middle{static_cast<float>(screen.width) / 2, static_cast<float>(screen.height) / 2};
    const auto cloth = TableSight::BareCloth(_driver, Manager(), PanClearance);
    if (!cloth)
        return std::nullopt;
    // The cloth follows the finger: it is drawn from the card's side
    // towards the middle, as far as the screen lets it.
    const fw::Vec2 pull = middle - rect->Center();
    const fw::Vec2 to{std::clamp(cloth->x + pull.x, 1.0f, static_cast<float>(screen.width) - 1),
                      std::clamp(cloth->y + pull.y, 1.0f, static_cast<float>(screen.height) - 1)};
    // A card hidden in the middle of the screen is under something a pan
    // does not move.
    if ((to - *cloth).Magnitude() < 2 * _driver.DragThreshold())
        return std::nullopt;
    _driver.Drag(Spot(*cloth), Spot(to), Pointer::Finger());
    Settle();
    return "pan to " + hidden->EntityId();
}

bool PlayerBot::Panned(const ElementStackToken& card) const {
    const auto panned = _panned.find(card.EntityId());
    return panned != _panned.end() && _turns - panned->second < PanMemoryTurns;
}

std::string PlayerBot::TableSeen() const {
    return TableSignature(TableSight(_driver, Manager()));
}

bool PlayerBot::Stuck() const {
    return _stuck;
}

std::optional<std::string> PlayerBot::Uncover(const TableSight& sight) {
    if (sight.OpenWindow())
        return std::nullopt;
    for (const Verb& verb : sight.Verbs())
        if (SituationToken* over = sight.TokenOver(_driver, verb))
            if (MoveAside(over->Owner()))
                return "uncover " + verb.verbId;
    for (fw::GameObject* cover : sight.Covers())
        if (MoveAside(*cover))
            return "uncover a card";
    return std::nullopt;
}

bool PlayerBot::MoveAside(fw::GameObject& object) {
    const auto size = _driver.ScreenRect(object);
    const auto cloth =
        size ? TableSight::BareCloth(_driver, Manager(), std::max(size->width, size->height)) : std::nullopt;
    if (!cloth)
        return false;
    _driver.Drag(Spot(&object), Spot(*cloth), Pointer::Finger());
    Settle();
    return true;
}

std::optional<std::string> PlayerBot::PlayStrategy(const TableSight& sight) {
    if (const Verb* open = sight.OpenWindow())
        return PlayInWindow(sight, *open);
    if (const std::string signature = TableSignature(sight); signature != _signature) {
        _signature = signature;
        _tried.clear();
    }
    if (std::optional<std::string> move = BringIntoView(sight))
        return move;
    return OpenSomething(sight);
}

std::optional<std::string> PlayerBot::PlayInWindow(const TableSight& sight, const Verb& open) {
    if (open.complete)
        return Collect(open);
    const std::vector<TableSight::Slot> slots = TableSight::FillableSlots(open);
    if (open.ongoing) {
        for (const TableSight::Slot& slot : slots)
            if (ElementStackToken* card =
                    Choose(sight.CardsFitting(*slot.slot), false, PlaceOf(open.verbId, *slot.slot)))
                return Slot(*card, slot, open);
        return Close(open);
    }
    if (!open.unstarted)
        return Close(open);
    for (const TableSight::Slot& slot : slots) {
        if (!slot.primary)
            continue;
        std::vector<ElementStackToken*> untried;
        for (ElementStackToken* card : sight.CardsFitting(*slot.slot))
            if (!Tried(TryKey(open.verbId, card->EntityId(), true)))
                untried.push_back(card);
        ElementStackToken* card = Choose(untried, false, PlaceOf(open.verbId, *slot.slot));
        if (!card) {
            Remember(Exhausted(open.verbId, _windowOnRight));
            return Close(open);
        }
        _primaryTry = card->EntityId();
        _primaryAlone = Tried(TryKey(open.verbId, _primaryTry, false));
        _withOthers = false;
        return Slot(*card, slot, open);
    }
    for (const TableSight::Slot& slot : slots) {
        if (_primaryAlone || _leftEmpty.contains(slot.slot.get()))
            continue;
        if (ElementStackToken* card =
                ChooseBeside(sight.CardsFitting(*slot.slot), PlaceOf(open.verbId, *slot.slot))) {
            _withOthers = true;
            return Slot(*card, slot, open);
        }
        _leftEmpty.insert(slot.slot.get());
    }
    if (TableSight::CanStart(open))
        return Start(open);
    RememberTry(open);
    return Close(open);
}

std::optional<std::string> PlayerBot::OpenSomething(const TableSight& sight) {
    std::vector<const Verb*> reachable;
    for (const Verb& verb : sight.Verbs())
        if (TableSight::Reachable(_driver, verb.token->Owner()))
            reachable.push_back(&verb);
    for (const Verb* verb : reachable)
        if (verb->complete)
            return Open(sight, *verb);
    for (const Verb* verb : reachable)
        if (verb->ongoing)
            for (const TableSight::Slot& slot : TableSight::FillableSlots(*verb))
                if (Choose(sight.CardsFitting(*slot.slot), false, PlaceOf(verb->verbId, *slot.slot)))
                    return Open(sight, *verb);
    std::vector<const Verb*> untried;
    for (const Verb* verb : reachable)
        if (verb->unstarted &&
            !(Tried(Exhausted(verb->verbId, false)) && Tried(Exhausted(verb->verbId, true))))
            untried.push_back(verb);
    _stuck = untried.empty() && std::none_of(sight.Verbs().begin(), sight.Verbs().end(),
                                             [](const Verb& verb) { return verb.ongoing || verb.complete; });
    if (untried.empty())
        return std::nullopt;
    return Open(sight, *untried[std::uniform_int_distribution<std::size_t>(0, untried.size() - 1)(_dice)]);
}

std::optional<std::string> PlayerBot::PlayRandom(const TableSight& sight) {
    std::vector<std::function<std::string()>> moves;
    if (const Verb* open = sight.OpenWindow()) {
        moves.push_back([this, open] { return Close(*open); });
        if (TableSight::CanStart(*open))
            moves.push_back([this, open] { return Start(*open); });
        if (open->complete)
            moves.push_back([this, open] { return Collect(*open); });
        for (const TableSight::Slot& slot : TableSight::FillableSlots(*open))
            for (ElementStackToken* card : sight.CardsFitting(*slot.slot))
                moves.push_back([this, card, slot, open] { return Slot(*card, slot, *open); });
    } else {
        for (const Verb& verb : sight.Verbs())
            if (TableSight::Reachable(_driver, verb.token->Owner()))
                moves.push_back([this, &sight, &verb] { return Open(sight, verb); });
    }
    _stuck = moves.empty() && std::none_of(sight.Verbs().begin(), sight.Verbs().end(),
                                           [](const Verb& verb) { return verb.ongoing || verb.complete; });
    const std::size_t waits = std::max<std::size_t>(1, moves.size() / RandomWaitShare);
    const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, moves.size() + waits - 1)(_dice);
    if (pick >= moves.size())
        return std::nullopt;
    return moves[pick]();
}

bool PlayerBot::WindowGoesRight(const TableSight& sight, const Verb& verb) const {
    if (Tried(Exhausted(verb.verbId, false)))
        return true;
    if (Tried(Exhausted(verb.verbId, true)))
        return false;
    // The side with fewer cards; the window hides them.
    const float middle = static_cast<float>(_driver.Screen().width) / 2;
    int right = 0;
    for (const ElementStackToken* card : sight.Cards())
        if (const auto at = _driver.ScreenPoint(card->Owner()); at && at->x > middle)
            ++right;
    return 2 * right < static_cast<int>(sight.Cards().size());
}

std::string PlayerBot::Exhausted(const std::string& verbId, bool windowOnRight) {
    return verbId + "|" + AnyCard + (windowOnRight ? "right" : "left");
}

std::string PlayerBot::Open(const TableSight& sight, const Verb& verb) {
    _driver.Tap(Spot(&verb.token->Owner()), Pointer::Finger());
    // The window takes the pointer once it has faded in.
    fw::GameObject& window = verb.window->Owner();
    std::optional<fw::Vec2> title;
    for (int frame = 0; frame < MaxFadeFrames; frame += FadeCheckFrames) {
        _driver.Frames(FadeCheckFrames);
        title = verb.window->title ? _driver.ScreenPoint(verb.window->title->Owner()) : std::nullopt;
        if (verb.window->IsOpen() && title && TableSight::Hits(_driver, *title, window))
            break;
    }
    if (title && verb.window->IsOpen()) {
        _windowOnRight = WindowGoesRight(sight, verb);
        const float width = static_cast<float>(_driver.Screen().width);
        const fw::Vec2 aside{_windowOnRight ? width * (1 - WindowAside) : width * WindowAside, title->y};
        if (std::abs(aside.x - title->x) > 2 * _driver.DragThreshold()) {
            _driver.Drag(Spot(*title), Spot(aside), Pointer::Finger());
            Settle();
        }
    }
    return "open " + verb.verbId;
}

std::string PlayerBot::Close(const Verb& verb) {
    _leftEmpty.clear();
    _primaryTry.clear();
    _primaryAlone = false;
    _driver.Tap(Spot(&verb.window->closeButton->Owner()), Pointer::Finger());
    Settle();
    return "close " + verb.verbId;
}

std::string PlayerBot::Start(const Verb& verb) {
    _leftEmpty.clear();
    const std::string recipe = verb.window->Title();
    fw::GameObject& button = verb.window->startButton->Owner();
    const bool buttonOnTop =
        _driver.ScreenPoint(button) && TableSight::Hits(_driver, *_driver.ScreenPoint(button), button);
    _driver.Tap(Spot(&button), Pointer::Finger());
    Settle();
    if (verb.situation->IsUnstarted()) {
        // Begin was lit and pressed and nothing began: the try is given up
        // so the bot does not press it for ever.
        RememberTry(verb);
        _primaryTry.clear();
        _primaryAlone = false;
        return "start refused " + verb.verbId + " (" + recipe + (buttonOnTop ? "" : ", Begin hidden") + ")";
    }
    _primaryTry.clear();
    _primaryAlone = false;
    return "start " + verb.verbId + " (" + recipe + ")";
}

std::string PlayerBot::Collect(const Verb& verb) {
    _driver.Tap(Spot(&verb.window->dumpResultsButton->Owner()), Pointer::Finger());
    Settle();
    return "collect " + verb.verbId;
}

std::string PlayerBot::Slot(ElementStackToken& card, const TableSight::Slot& slot, const Verb& verb) {
    const std::string id = card.EntityId();
    const std::optional<fw::Vec2> grab = TableSight::GrabPoint(_driver, card.Owner());
    _driver.Drag(grab ? Spot(*grab) : Spot(&card.Owner()), Spot(&slot.view->Owner()), Pointer::Finger());
    Settle();
    return "slot " + id + " in " + verb.verbId;
}

void PlayerBot::Settle() {
    _driver.Frames(SettleFrames);
}

int PlayerBot::Liking(const ElementStackToken& card, const std::string& place) const {
    const auto& hints = _options.hints;
    const AspectsDictionary aspects = card.GetAspects(true);
    for (std::size_t index = 0; index < hints.size(); ++index)
        if (const int amount = Amount(card, aspects, hints[index], place); amount > 0)
            return static_cast<int>(hints.size() - index) * HintStrength + std::min(amount, HintStrength - 1);
    return 0;
}

int PlayerBot::LikingOfId(const std::string& id) const {
    const auto& hints = _options.hints;
    const auto hint = std::find(hints.begin(), hints.end(), id);
    return hint == hints.end() ? 0 : static_cast<int>(hints.end() - hint) * HintStrength;
}

bool PlayerBot::Avoided(const ElementStackToken& card, const std::string& place) const {
    const AspectsDictionary aspects = card.GetAspects(true);
    return std::any_of(_options.avoid.begin(), _options.avoid.end(),
                       [&](const std::string& entry) { return Amount(card, aspects, entry, place) > 0; });
}

ElementStackToken* PlayerBot::Choose(std::vector<ElementStackToken*> cards, bool onlyLiked,
                                     const std::string& place) {
    std::erase_if(cards, [&](const ElementStackToken* card) {
        return Avoided(*card, place) || (onlyLiked && Liking(*card, place) == 0);
    });
    if (cards.empty())
        return nullptr;
    std::shuffle(cards.begin(), cards.end(), _dice);
    return *std::max_element(cards.begin(), cards.end(), [&](const auto* left, const auto* right) {
        return Liking(*left, place) < Liking(*right, place);
    });
}

ElementStackToken* PlayerBot::ChooseBeside(const std::vector<ElementStackToken*>& cards,
                                           const std::string& place) {
    // Two of a kind are what many recipes ask for (two pages of one lore
    // make a deeper one), so a card like the primary one comes first.
    for (ElementStackToken* card : cards)
        if (card->EntityId() == _primaryTry && !Avoided(*card, place))
            return card;
    return Choose(cards, true, place);
}

std::string PlayerBot::TryKey(const Verb& verb) const {
    return TryKey(verb.verbId, _primaryTry.empty() ? AnyCard : _primaryTry, _primaryAlone);
}

std::string PlayerBot::TryKey(const std::string& verbId, const std::string& primary, bool alone) {
    return verbId + "|" + primary + (alone ? "|alone" : "");
}

bool PlayerBot::Tried(const std::string& key) const {
    const auto tried = _tried.find(key);
    return tried != _tried.end() && _turns - tried->second < TryMemoryTurns;
}

void PlayerBot::Remember(const std::string& key) {
    _tried[key] = _turns;
}

void PlayerBot::RememberTry(const Verb& verb) {
    Remember(TryKey(verb));
    // Nothing went beside the primary card: that was its try alone too.
    if (!_primaryTry.empty() && !_withOthers)
        Remember(TryKey(verb.verbId, _primaryTry, true));
}

std::string PlayerBot::TableSignature(const TableSight& sight) {
    std::map<std::string, int> totals;
    for (const ElementStackToken* card : sight.CardsOnTable())
        totals[card->EntityId()] += card->Quantity();
    std::string signature;
    for (const auto& [id, quantity] : totals)
        signature += id + (quantity < ManyCards ? "=" + std::to_string(quantity) : "=many") + ";";
    for (const Verb& verb : sight.Verbs())
        signature += verb.verbId + ".";
    return signature;
}

} // namespace kestal::test
