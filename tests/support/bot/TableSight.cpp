/*
 * Reads the game scene once into lists of cards, covering objects and verbs, then answers what a
 * finger could do with them. The constructor sorts the table's stacks by whether a touch can land
 * on them and turns the registered situations into Verb records; OpenWindow and CardsFitting
 * search those lists. The static methods ask the driver or a window afresh, though with the state
 * flags the Verb was given. Touch questions come down to the topmost object at a point and a climb
 * through its parents. The lists hold plain pointers that own nothing, so a sight must not outlive
 * the objects it saw.
 */
#include "tests/support/bot/TableSight.h"

#include "content/model/SlotMatchForAspects.h"
#include "engine/SituationController.h"
#include "engine/SituationsCatalogue.h"
#include "framework/GameObject.h"
#include "framework/ui/Button.h"
#include "game/TabletopManager.h"
#include "situations/slots/RecipeSlot.h"
#include "situations/token/SituationToken.h"
#include "situations/window/SituationWindow.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopBackground.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/support/SceneDriver.h"

#include <algorithm>
#include <array>

namespace kestal::test {

namespace {

// The height of the interface along the top and the bottom of the screen.
constexpr float InterfaceBand = 110;
// A point and the corners of the square round it, in clearances.
constexpr std::array<fw::Vec2, 5> Around = {fw::Vec2{0, 0}, fw::Vec2{-1, -1}, fw::Vec2{-1, 1},
                                            fw::Vec2{1, -1}, fw::Vec2{1, 1}};

// Where on a card a finger takes it, as shares of its width and height:
// the middle first, then nearer each edge, so that a card half under the
// status bar or the edge of the screen is taken by the part that shows.
constexpr std::array<fw::Vec2, 5> GrabShares = {fw::Vec2{0.5f, 0.5f}, fw::Vec2{0.5f, 0.8f},
                                                fw::Vec2{0.5f, 0.2f}, fw::Vec2{0.2f, 0.5f},
                                                fw::Vec2{0.8f, 0.5f}};

// The verb token or draggable card that the topmost thing over the
// object's middle, on screen, belongs to, when that is not the object.
fw::GameObject* CoverOf(const SceneDriver& driver, fw::GameObject& object) {
    const auto rect = driver.ScreenRect(object);
    const auto screen = driver.Screen();
    if (!rect || rect->Center().x < 0 || rect->Center().y < 0 || rect->Center().x >= screen.width ||
        rect->Center().y >= screen.height)
        return nullptr;
    // The climb starts at whatever was hit, perhaps a child view, and the first token or card met
    // decides.
    for (fw::GameObject* hit = driver.ObjectAt(rect->Center()); hit; hit = hit->Parent()) {
        if (hit == &object)
            return nullptr;
        if (hit->Get<SituationToken>())
            return hit;
        // A card that refuses dragging cannot be moved aside, so the search ends with nothing
        // instead of climbing on.
        if (auto* card = hit->Get<ElementStackToken>())
            return card->AllowsDrag() ? hit : nullptr;
    }
    return nullptr;
}

} // namespace

TableSight::TableSight(const SceneDriver& driver, const TabletopManager& manager) {
    for (const auto& stack : manager.tabletop->GetElementStacksManager().GetStacks()) {
        auto* card = dynamic_cast<ElementStackToken*>(stack.get());
        if (!card || card->Defunct())
            continue;
        // Added before the filters below, so _onTable also keeps the face-down, flying and covered
        // cards that _cards leaves out.
        _onTable.push_back(card);
        if (!card->IsFront() || !card->AllowsDrag() || card->IsInAir)
            continue;
        // Only a card without a touchable point is asked for its cover. Two cards buried under one
        // token give a single entry, because the list is searched first. A card whose middle is
        // off screen has no cover and lands in neither list.
        if (GrabPoint(driver, card->Owner()))
            _cards.push_back(card);
        else if (fw::GameObject* cover = CoverOf(driver, card->Owner());
                 cover && std::find(_covers.begin(), _covers.end(), cover) == _covers.end())
            _covers.push_back(cover);
    }
    for (const auto& situation : manager.Services().situations->GetRegisteredSituations()) {
        if (situation->IsRetired())
            continue;
        Verb verb{.situation = situation.get(),
                  .token = dynamic_cast<SituationToken*>(&situation->SituationToken()),
                  .window = dynamic_cast<SituationWindow*>(&situation->SituationWindow()),
                  .verbId = situation->GetTokenId()};
        if (!verb.token || !verb.window || verb.token->Defunct())
            continue;
        const SituationState state = situation->SituationClock().State();
        // The flags are a copy and do not follow the clock later. In any other state all three
        // stay false, and then FillableSlots gives nothing and CanStart is false.
        verb.unstarted = state == SituationState::Unstarted;
        verb.ongoing = state == SituationState::Ongoing;
        verb.complete = state == SituationState::Complete;
        _verbs.push_back(verb);
    }
}

// The result points into _verbs, so it is good only while this sight lives.
const TableSight::Verb* TableSight::OpenWindow() const {
    for (const Verb& verb : _verbs)
        if (verb.window->IsOpen())
            return &verb;
    return nullptr;
}

std::vector<TableSight::Slot> TableSight::FillableSlots(const Verb& verb) {
    std::vector<Slot> fillable;
    // The last branch is an empty list, so a complete verb offers no slot to fill.
    const RecipeSlots slots = verb.unstarted ? verb.window->GetStartingSlots()
                              : verb.ongoing ? verb.window->GetOngoingSlots()
                                             : RecipeSlots{};
    for (const auto& slot : slots) {
        auto* view = dynamic_cast<RecipeSlot*>(slot.get());
        if (!view || slot->Defunct())
            continue;
        // A slot with a card still flying into it counts as filled, or a second card could be sent
        // there during the animation. The shared pointer keeps the slot alive as long as the
        // returned Slot.
        Slot seen{.slot = slot,
                  .view = view,
                  .primary = slot->IsPrimarySlot(),
                  .greedy = view->IsGreedy(),
                  .filled = slot->GetElementStackInSlot() != nullptr || slot->IsBeingAnimatedInto()};
        if (!seen.greedy && !seen.filled)
            fillable.push_back(seen);
    }
    return fillable;
}

std::vector<ElementStackToken*> TableSight::CardsFitting(const IRecipeSlot& slot) const {
    std::vector<ElementStackToken*> fitting;
    // Only cards in reach are asked, so an empty result does not mean the table holds no fitting
    // card.
    for (ElementStackToken* card : _cards)
        if (slot.GetSlotMatchForStack(*card).MatchType == SlotMatchForAspectsType::Okay)
            fitting.push_back(card);
    return fitting;
}

bool TableSight::CanStart(const Verb& verb) {
    return verb.unstarted && verb.window->IsOpen() && verb.window->startButton &&
           verb.window->startButton->Interactable();
}

SituationToken* TableSight::TokenOver(const SceneDriver& driver, const Verb& verb) const {
    const auto rect = driver.ScreenRect(verb.token->Owner());
    if (!rect)
        return nullptr;
    // The nearest token above the topmost hit decides. When a loose card lies there instead, the
    // climb meets no token and the answer is nullptr.
    for (fw::GameObject* hit = driver.ObjectAt(rect->Center()); hit; hit = hit->Parent())
        if (auto* token = hit->Get<SituationToken>())
            return token == verb.token ? nullptr : token;
    return nullptr;
}

// The clearance is also the step of the search grid, so it must be above zero or the loops would
// not end.
std::optional<fw::Vec2> TableSight::BareCloth(const SceneDriver& driver, const TabletopManager& manager,
                                              float clearance) {
    const fw::GameObject& cloth = manager.tabletopBackground->Owner();
    const auto screen = driver.Screen();
    // The character panel and the speed buttons lie along the top, the
    // status bar along the bottom.
    const float top = screen.height - InterfaceBand - clearance;
    const float bottom = InterfaceBand + clearance;
    // Rows run from the top down and columns from the left. With a height of 1080 and a clearance
    // of 100 the rows are 870, 770 and so on to 270; the top corners probed from 870 lie at 970,
    // just where the upper band begins.
    for (float y = top; y >= bottom; y -= clearance)
        for (float x = clearance; x <= screen.width - clearance; x += clearance) {
            const fw::Vec2 centre{x, y};
            const bool bare = std::all_of(Around.begin(), Around.end(), [&](fw::Vec2 side) {
                return Hits(driver, centre + side * clearance, cloth);
            });
            if (bare)
                return centre;
        }
    return std::nullopt;
}

bool TableSight::Reachable(const SceneDriver& driver, fw::GameObject& object) {
    const auto rect = driver.ScreenRect(object);
    if (!rect)
        return false;
    const auto screen = driver.Screen();
    const fw::Vec2 centre = rect->Center();
    // The far edges are excluded: on a screen 1920 wide, x = 1919 is inside and x = 1920 is not.
    if (centre.x < 0 || centre.y < 0 || centre.x >= screen.width || centre.y >= screen.height)
        return false;
    return Hits(driver, centre, object);
}

std::optional<fw::Vec2> TableSight::GrabPoint(const SceneDriver& driver, fw::GameObject& object) {
    const auto rect = driver.ScreenRect(object);
    if (!rect)
        return std::nullopt;
    const auto screen = driver.Screen();
    for (const fw::Vec2 share : GrabShares) {
        // For a card at y = -80 with height 120 the middle falls at -20, off screen, but the
        // second share gives -80 + 96 = 16, which can be taken if nothing covers it.
        const fw::Vec2 point{rect->x + rect->width * share.x, rect->y + rect->height * share.y};
        if (point.x >= 0 && point.y >= 0 && point.x < screen.width && point.y < screen.height &&
            Hits(driver, point, object))
            return point;
    }
    return std::nullopt;
}

bool TableSight::Hits(const SceneDriver& driver, fw::Vec2 point, const fw::GameObject& object) {
    // Climbing the parents lets a hit on a child, such as a picture on a card, count as a hit on
    // the card. Where nothing is hit the answer is false.
    for (const fw::GameObject* hit = driver.ObjectAt(point); hit; hit = hit->Parent())
        if (hit == &object)
            return true;
    return false;
}

} // namespace kestal::test
