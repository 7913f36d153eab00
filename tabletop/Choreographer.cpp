/*
 * Finds free places on the table for tokens, pushes tokens out of each other's way, starts
 * situations and sends cards into slots. A search reads the occupied places once, tries the wanted
 * point, then a grid around it, then a smaller footprint, and gives the table's zero point when
 * nothing fits. The searches of one push share one such reading. Flights are components added to
 * the moving token: their positions and scaling are set before they start, and the completion
 * methods here finish the landing. A card whose slot is gone on arrival is sent back to the table.
 */
#include "tabletop/Choreographer.h"

#include "content/services/Registry.h"
#include "engine/SituationController.h"
#include "engine/SituationCreationCommand.h"
#include "engine/SituationsCatalogue.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"
#include "seams/ISituationAnchor.h"
#include "seams/ISituationFactory.h"
#include "tabletop/IPlacementObserver.h"
#include "tabletop/animation/TokenAnimation.h"
#include "tabletop/animation/TokenAnimationToSlot.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "viewkit/GridSnapping.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace kestal {
namespace {

// Shared by the snapshot and CanTokenBeIgnored, so both agree on which tokens leave their place
// free; one of the four conditions is enough.
bool BlocksNothing(const DraggableToken& token) {
    return token.IsBeingAnimated || token.Defunct() || token.IsInAir || token.NoPush;
}

std::string PointText(fw::Vec2 point) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(point.x),
                  static_cast<double>(point.y));
    return text;
}

const Context NoContext(Context::ActionSource::Unknown);

// The candidate points of the search grid around pos, in the order they are
// tried, handed to visit until it accepts one (returns true); nothing is
// allocated, as a search tries up to 240 of them.
template <typename Visit>
bool VisitTestPoints(fw::Vec3 pos, int startIteration, int maxIteration, bool stackBothSides, Visit&& visit) {
    // Rows and columns are counted from 1. With maxIteration 2 and startIteration 1 there are 5 by
    // 5 cells and an inner block of 1, so one cell is skipped and 24 points are left; a
    // startIteration of 2 skips 3 by 3 and leaves 16.
    const int lines = 2 * maxIteration + 1;
    const int innerBlock = 2 * startIteration - 1;
    for (int row = 1; row <= lines; ++row) {
        // Rows go outwards by turns from the middle: 1, 2, 3, 4, 5 give 0, -1, 1, -2, 2.
        const int dy = row % 2 == 1 ? row / 2 : -(row / 2);
        for (int column = 1; column <= lines; ++column) {
            if (row <= innerBlock && column <= innerBlock)
                continue;
            // On both sides, columns 1 to 5 give 0, 1, -1, 2, -2; on one side they give 1 to 5, so
            // the column of pos itself is not tried.
            const int dx = !stackBothSides ? column : column % 2 == 0 ? column / 2 : -(column / 2);
            const fw::Vec3 point{pos.x + static_cast<float>(dx) * Choreographer::GridStep.x,
                                 pos.y + static_cast<float>(dy) * Choreographer::GridStep.y, pos.z};
            if (visit(GridSnapping::SnapToGrid(point, true).XY()))
                return true;
        }
    }
    return false;
}

} // namespace

// The places the tokens that count take, read once for all the candidates of
// a search, or of the searches of one push (the table does not change
// meanwhile, but for the pushed tokens starting to glide, which block nothing
// from then on). The tokens are the table's children, so each is measured in
// the table's size, read once: measuring a token on its own walks up to its
// parent's rectangle, which cost more than the whole search. Testing a
// candidate against every place is fast enough: a full table of 500 tokens,
// every candidate failing, costs far less than a frame.
class Choreographer::TakenPlaces {
public:
    struct Place {
        DraggableToken* token;
        fw::Rect rect;
        bool released;
    };

    // Leaves out placing, tokens that block nothing and children about to be destroyed. A null
    // placing leaves out no blocking token, which a push needs so that the pusher holds its new
    // place.
    TakenPlaces(const TabletopTokenContainer& table, const DraggableToken* placing)
        : _table(table.GetRect()) {
        _places.reserve(table.Owner().ChildCount());
        for (const auto& child : table.Owner().Children()) {
            DraggableToken* other = child->IsPendingDestroy() ? nullptr : child->Get<DraggableToken>();
            if (other == nullptr || other == placing || BlocksNothing(*other))
                continue;
            const fw::UiRect& rect = other->RectTransform();
            _places.push_back(
                {other, GetCenterPosRect(rect.AnchoredPosition(), rect.SizeIn(_table.Size())), false});
        }
    }

    const fw::Rect& Table() const { return _table; }
    // In the table's order.
    const std::vector<Place>& Places() const { return _places; }

    // The token blocks no later search.
    void Release(const DraggableToken& token) {
        // Marked and not erased, because the push walks this list by index while it releases
        // entries.
        for (Place& place : _places)
            place.released = place.released || place.token == &token;
    }

    // The centre lies on the table and no place but the token's own overlaps.
    bool IsLegal(const fw::Rect& rect, const DraggableToken& placing) const {
        // Only the centre has to lie on the table, so a token 100 wide may reach up to 50 past the
        // edge.
        return _table.Contains(rect.Center()) &&
               std::none_of(_places.begin(), _places.end(), [&](const Place& place) {
                   return !place.released && place.token != &placing && rect.Overlaps(place.rect);
               });
    }

private:
    fw::Rect _table;
    std::vector<Place> _places;
};

Choreographer::Choreographer(TabletopTokenContainer& tabletop, ISituationFactory* situationBuilder)
    : _tabletop(&tabletop), _situationBuilder(situationBuilder) {}

TabletopTokenContainer& Choreographer::Tabletop() const {
    TabletopTokenContainer* table = _tabletop.Get();
    // The methods here that need the table reach it through this check, so a lost table raises an
    // error at once.
    if (table == nullptr)
        throw std::logic_error("The choreographer's table is gone");
    return *table;
}

// --- Placing -------------------------------------------------------------------------

fw::Rect Choreographer::GetCenterPosRect(fw::Vec2 centre, fw::Vec2 size) {
    // The rectangle starts at its lowest corner: a centre of (100, 50) with a size of 40 by 60
    // starts at (80, 20).
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

fw::Rect Choreographer::GetCenterPosRect(const DraggableToken& token) {
    return GetCenterPosRect(token.RectTransform().AnchoredPosition(), token.RectTransform().Size());
}

bool Choreographer::CanTokenBeIgnored(const DraggableToken& token, const DraggableToken& ignoreToken) {
    return &token == &ignoreToken || BlocksNothing(token);
}

bool Choreographer::IsLegalPosition(const fw::Rect& rect, const DraggableToken& ignoreToken) const {
    return TakenPlaces(Tabletop(), &ignoreToken).IsLegal(rect, ignoreToken);
}

fw::Vec2 Choreographer::ClampInsideTable(fw::Vec2 point) const {
    return ClampInside(Tabletop().GetRect(), point);
}

fw::Vec2 Choreographer::ClampInside(const fw::Rect& table, fw::Vec2 point) {
    // The table must be at least twice TableInset wide and high, as std::clamp needs a lower bound
    // that is not above the upper one.
    return {std::clamp(point.x, table.x + TableInset, table.Max().x - TableInset),
            std::clamp(point.y, table.y + TableInset, table.Max().y - TableInset)};
}

std::vector<fw::Vec2> Choreographer::GetTestPoints(fw::Vec3 pos, int startIteration, int maxIteration,
                                                   bool stackBothSides, bool, int, int) {
    const int lines = 2 * maxIteration + 1;
    const int innerBlock = 2 * startIteration - 1;
    std::vector<fw::Vec2> points;
    points.reserve(
        static_cast<std::size_t>(std::max(0, lines * lines - std::max(0, innerBlock * innerBlock))));
    // Refusing each point keeps the walk going to its end, so the list holds the points in the
    // order a search tries them.
    VisitTestPoints(pos, startIteration, maxIteration, stackBothSides, [&](fw::Vec2 point) {
        points.push_back(point);
        return false;
    });
    return points;
}

fw::Vec2 Choreographer::GetFreeTokenPosition(const DraggableToken& token, fw::Vec2 centerPos,
                                             int startIteration, bool stackBothSides, bool, int, int) const {
    return FreeTokenPosition(token, token.RectTransform().Size(), centerPos, startIteration, stackBothSides,
                             TakenPlaces(Tabletop(), &token));
}

fw::Vec2 Choreographer::FreeTokenPosition(const DraggableToken& token, fw::Vec2 size, fw::Vec2 centerPos,
                                          int startIteration, bool stackBothSides,
                                          const TakenPlaces& taken) const {
    // Clamped before it is snapped, so a wish off the table is first brought inside its inset
    // edge.
    const fw::Vec2 wanted =
        GridSnapping::SnapToGrid(fw::Vec3(ClampInside(taken.Table(), centerPos), 0), true).XY();
    const bool wantedIsFree = taken.IsLegal(GetCenterPosRect(wanted, size), token);
    // The observer hears of a beginning and an end for each search, even when the wanted place is
    // free and no other is checked.
    if (_placementObserver)
        _placementObserver->SearchBegan(GetCenterPosRect(wanted, size), !wantedIsFree);
    // Callers pass -1 when they want no ring of their own. Raised to 1, it skips only the grid's
    // first cell, which is the wanted place when both sides are tried and has just failed.
    const fw::Vec2 place =
        wantedIsFree
            ? wanted
            : SearchAroundTakenPlace(token, size, wanted, std::max(startIteration, 1), stackBothSides, taken);
    if (_placementObserver)
        _placementObserver->SearchEnded(GetCenterPosRect(place, size));
    return place;
}

fw::Vec2 Choreographer::SearchAroundTakenPlace(const DraggableToken& token, fw::Vec2 size, fw::Vec2 wanted,
                                               int firstRing, bool stackBothSides,
                                               const TakenPlaces& taken) const {
    const auto fits = [&](const fw::Rect& place) {
        if (_placementObserver)
            _placementObserver->PlaceChecked(place);
        return taken.IsLegal(place, token);
    };
    fw::Vec2 found;
    // The point is stored before the test, so once the walk stops at an accepted point, found
    // holds it.
    const auto fitsWhole = [&](fw::Vec2 point) {
        found = point;
        return fits(GetCenterPosRect(point, size));
    };
    if (VisitTestPoints(fw::Vec3(wanted, 0), firstRing, maxGridIterations, stackBothSides, fitsWhole))
        return found;

    // The last resort: room for a smaller footprint, just off the lower left.
    const fw::Vec2 footprint = size * SecondChanceShare;
    if (fits(GetCenterPosRect(wanted - size / 2, footprint)))
        return wanted + size;
    const auto fitsFootprint = [&](fw::Vec2 point) {
        found = point;
        return fits(GetCenterPosRect(point, footprint));
    };
    // Starts 0.3 of the size lower and further left, so a token of 100 by 150 searches from (-30,
    // -45) off the wanted point, and on both sides whatever the caller asked. Only the footprint
    // has to be free, so the whole token may overlap its neighbours.
    if (VisitTestPoints(fw::Vec3(wanted - size * 0.3f, 0), firstRing, maxGridIterations, true, fitsFootprint))
        return found;

    fw::GameLog::Log("Choreographer: No legal tabletop position found for " + token.EntityId() + " (" +
                         PointText(wanted + size) + ")!",
                     fw::MessageLevel::Warning);
    // A search can also find the zero point as a real place, so the warning is the only sign of
    // failure.
    return {};
}

void Choreographer::ArrangeTokenOnTable(ElementStackToken& card, Context context) {
    ArrangeTokenOnTable(card, context, card.lastTablePos, false, true);
}

void Choreographer::ArrangeTokenOnTable(ElementStackToken& card, Context context, std::optional<fw::Vec2> pos,
                                        bool pushOthers, bool stackBothSides) {
    Tabletop().GetElementStacksManager().AcceptStack(card.SharedStack(), context);
    // A card that pushes takes the given point, only clamped, even if it is occupied, because its
    // neighbours are moved afterwards. Otherwise it looks for a free place, starting from the zero
    // point when none is given.
    const fw::Vec2 place = pos && pushOthers ? ClampInsideTable(*pos)
                                             : GetFreeTokenPosition(card, pos.value_or(fw::Vec2{}), -1,
                                                                    stackBothSides, false, 3, 10);
    fw::UiRect& rect = card.RectTransform();
    rect.SetAnchoredPosition(place);
    card.lastTablePos = place;
    rect.SetRotation(0.0f);
    card.DisplayAtTableLevel();
    card.FlipToFaceUp(true);
    card.SnapToGrid();
    // Last, because the push measures the card where it has come to rest.
    if (pushOthers)
        MoveAllTokensOverlappingWith(card);
}

// A verb token nobody kept goes back near where it was picked up, as a card
// does, rather than to the middle of the table, where the player would have
// to look for it; a new one goes near the table's origin.
void Choreographer::ArrangeTokenOnTable(ISituationAnchor& verbToken, Context context) {
    DraggableToken* token = verbToken.AsDraggableToken();
    if (token == nullptr)
        return;
    TabletopTokenContainer& table = Tabletop();
    const fw::Vec2 lastPlace = token->lastTablePos.value_or(fw::Vec2{});
    // Parented first, as the anchored position set next is relative to the table. The search
    // leaves the token out, so being a child already does not make it block itself.
    token->Owner().SetParent(&table.Owner(), false);
    token->RectTransform().SetAnchoredPosition(
        GetFreeTokenPosition(*token, lastPlace, -1, true, false, 3, 10));
    table.DisplaySituationTokenOnTable(*token, context);
}

// --- Moving --------------------------------------------------------------------------

void Choreographer::MoveAllTokensOverlappingWith(DraggableToken& pushingToken) {
    if (pushingToken.NoPush)
        return;
    const fw::Rect whole = GetCenterPosRect(pushingToken);
    // Scaled from its lowest corner and not about its middle: that corner stays, and the two sides
    // opposite it move by PushShare.
    const fw::Rect pushing{whole.x, whole.y, whole.width * PushShare, whole.height * PushShare};
    // The pusher blocks its new place for every pushed token. The places are
    // the tokens that count, in the table's order, as the push takes them.
    TakenPlaces taken(Tabletop(), nullptr);
    for (std::size_t i = 0; i < taken.Places().size(); ++i) {
        const TakenPlaces::Place place = taken.Places()[i];
        if (place.token == &pushingToken || !pushing.Overlaps(place.rect))
            continue;
        DraggableToken& token = *place.token;
        const fw::Vec3 from = token.RectTransform().AnchoredPosition3D();
        // The token is in the snapshot itself, but IsLegal passes over its own entry. The search
        // starts where the token stands, and the pusher blocks it there with its whole size, not
        // the scaled one.
        const fw::Vec2 to = FreeTokenPosition(token, place.rect.Size(), from.XY(), -1, true, taken);
        AnimateTokenTo(token, PushSeconds, from, fw::Vec3(to, 0), 1.0f, 1.0f);
        // The token glides from here on and blocks nothing, so the snapshot is made to agree with
        // what a new one would say.
        taken.Release(token);
    }
}

void Choreographer::AnimateTokenTo(DraggableToken& token, float duration, fw::Vec3 startPos, fw::Vec3 endPos,
                                   float startScale, float endScale) {
    auto* flight = token.Owner().AddComponent<TokenAnimation>();
    // Looked up on arrival: a flight cut short as the scene closes may end
    // after the choreographer is gone.
    flight->onAnimDone = [](ISituationAnchor& verbToken) {
        if (auto choreographer = Registry().TryRetrieve<Choreographer>())
            choreographer->SituationAnimDone(verbToken);
    };
    flight->SetPositions(startPos, endPos, 0.0f);
    flight->SetScaling(startScale, endScale, 1.0f);
    flight->StartAnim(duration);
}

void Choreographer::SituationAnimDone(ISituationAnchor& verbToken) {
    DraggableToken* token = verbToken.AsDraggableToken();
    // A token about to be destroyed is not set down on the table.
    if (token && !token->Owner().IsPendingDestroy())
        Tabletop().DisplaySituationTokenOnTable(*token, Context(Context::ActionSource::AnimEnd));
}

fw::Vec2 Choreographer::GetTablePosForWorldPos(fw::Vec3 world) const {
    const fw::UiRect& table = *Tabletop().Get<fw::UiRect>();
    // Goes by way of the screen; a point that cannot be mapped back gives the table's zero point.
    return table.ScreenToLocal(table.WorldToScreen(world)).value_or(fw::Vec2{});
}

// --- Situations ----------------------------------------------------------------------

ISituationAnchor* Choreographer::FindExistingSituation(const std::string& verbId, ISituationAnchor* source) {
    if (source && source->EntityId() == verbId)
        return source;
    auto situations = Registry().TryRetrieve<SituationsCatalogue>();
    if (!situations)
        return nullptr;
    // Retired situations are passed over, so their verb is free for a new one; of several matches
    // the first in the catalogue's order counts.
    for (const auto& situation : situations->GetRegisteredSituations())
        if (!situation->IsRetired() && situation->SituationToken().EntityId() == verbId)
            return &situation->SituationToken();
    return nullptr;
}

void Choreographer::BeginNewSituation(
    const SituationCreationCommand& command,
    const std::vector<std::shared_ptr<IElementStack>>& withStacksInStorage) {
    if (command.Recipe == nullptr)
        throw std::invalid_argument("DON'T PASS AROUND SITUATIONCREATIONCOMMANDS WITH RECIPE NULL");
    const std::string verbId = command.Recipe->ActionId.value_or(std::string());
    if (ISituationAnchor* existing = FindExistingSituation(verbId, command.SourceToken)) {
        // A verb already present stops the new situation unless it is both transient and complete:
        // a transient one still running stops it, and so does a complete one that is not
        // transient. A verb without a controller counts as not complete.
        const kestal::SituationController* situation = existing->SituationController();
        const bool complete = situation && situation->SituationClock().State() == SituationState::Complete;
        if (!(complete && existing->IsTransient())) {
            fw::GameLog::Log("Tried to create " + command.Recipe->Id + " for verb " + verbId +
                                 " but that verb is already active.",
                             fw::MessageLevel::Info);
            return;
        }
        fw::GameLog::Log("Created duplicate verb, because previous one is both transient and complete.",
                         fw::MessageLevel::Info);
    }
    if (_situationBuilder == nullptr)
        throw std::logic_error("The choreographer has no situation builder");
    auto situation = _situationBuilder->CreateSituationWithStacks(command, withStacksInStorage);

    ISituationAnchor& verbToken = situation->SituationToken();
    DraggableToken* token = verbToken.AsDraggableToken();
    DraggableToken* source = command.SourceToken ? command.SourceToken->AsDraggableToken() : nullptr;
    if (token == nullptr)
        return;
    // Without a source the token is set down at once; with one it grows out of the source's place,
    // from scale 0 to 1.
    if (source == nullptr) {
        ArrangeTokenOnTable(verbToken, NoContext);
        return;
    }
    const fw::Vec3 from = source->RectTransform().AnchoredPosition3D();
    const fw::Vec2 place = GetFreeTokenPosition(*token, from.XY(), NewSituationStartRing, true, false, 3, 10);
    AnimateTokenTo(*token, GrowSeconds, from, fw::Vec3(place, 0), 0.0f, 1.0f);
}

// --- Cards flying into slots ---------------------------------------------------------

void Choreographer::PrepareElementForSendAnim(ElementStackToken& card, ISituationAnchor&) {
    Tabletop().GetElementStacksManager().AcceptStack(card.SharedStack(),
                                                     Context(Context::ActionSource::DoubleClickSend));
    card.FlipToFaceUp(true);
}

void Choreographer::PrepareElementForGreedyAnim(ElementStackToken& card, ISituationAnchor& owner) {
    Tabletop().GetElementStacksManager().AcceptStack(card.SharedStack(),
                                                     Context(Context::ActionSource::GreedySlot));
    // The flight starts from the owner's token; an owner without one leaves the card where it is.
    if (DraggableToken* token = owner.AsDraggableToken())
        card.RectTransform().SetWorldPosition(token->RectTransform().WorldPosition());
    card.FlipToFaceUp(true);
}

float Choreographer::SlotFlightSeconds(fw::Vec3 from, fw::Vec3 to, float durationOverride) {
    // Zero or a negative override means none.
    if (durationOverride > 0)
        return durationOverride;
    // The time grows with the distance but has a floor: from (0, 0, 0) to (300, 400, 0) the
    // distance is 500, so it is 500 times the rate unless SlotFlightMinimumSeconds is longer.
    return std::max(SlotFlightMinimumSeconds, SlotFlightSecondsPerUnit * (to - from).Magnitude());
}

void Choreographer::MoveElementToSituationSlot(ElementStackToken& card, const TokenAndSlot& pair,
                                               SlotFlightDone onDone, float durationOverride) {
    auto* flight = card.Owner().AddComponent<TokenAnimationToSlot>();
    flight->onElementSlotAnimDone = std::move(onDone);
    const fw::Vec3 from = card.RectTransform().AnchoredPosition3D();
    const fw::Vec3 to = TokenAnimationToSlot::SlotPosition(pair);
    flight->SetPositions(from, {to.x, to.y, 0.0f}, 0.0f);
    flight->SetScaling(1.0f, SlotFlightScale, 1.0f);
    flight->SetTargetSlot(pair);
    // Marked before the flight starts; the method that lands the card clears the mark after
    // handing the card over.
    if (pair.RecipeSlot)
        pair.RecipeSlot->SetBeingAnimatedInto(true);
    flight->StartAnim(SlotFlightSeconds(from, to, durationOverride));
}

void Choreographer::ReturnCardToTable(ElementStackToken& card) {
    // A defunct card, or one about to be destroyed, is left alone, so the callers need not ask.
    if (!card.Defunct() && !card.Owner().IsPendingDestroy())
        card.ReturnToTabletop(Context(Context::ActionSource::PlayerDrag));
}

void Choreographer::ElementSendAnimDone(ElementStackToken& card, const TokenAndSlot& pair) {
    const std::shared_ptr<IRecipeSlot>& slot = pair.RecipeSlot;
    try {
        kestal::SituationController* situation = pair.Token ? pair.Token->SituationController() : nullptr;
        const auto inWindow = [&] {
            if (situation == nullptr || situation->IsRetired())
                return false;
            // A slot counts only while the window still lists it among its starting or ongoing
            // slots; the pointers are compared, not the slots' contents.
            for (const RecipeSlots& slots : {situation->SituationWindow().GetStartingSlots(),
                                             situation->SituationWindow().GetOngoingSlots()})
                if (std::find(slots.begin(), slots.end(), slot) != slots.end())
                    return true;
            return false;
        };
        // The lambda is false for a missing situation, so the other branch can use the situation
        // without asking again.
        if (slot == nullptr || slot->Defunct() || !inWindow()) {
            ReturnCardToTable(card);
        } else {
            slot->AcceptStack(card.SharedStack(), Context(Context::ActionSource::AnimEnd));
            if (!situation->IsOpen)
                situation->OpenWindow();
        }
    } catch (const std::exception& error) {
        // Caught here so that a slot failing to take the card still leads to its return and to the
        // clearing of the mark below.
        fw::GameLog::Log(std::string("A card sent to a slot goes back to the table: ") + error.what(),
                         fw::MessageLevel::Warning);
        ReturnCardToTable(card);
    }
    // Stands after the try block, so the mark set by MoveElementToSituationSlot is cleared whether
    // the card was accepted, refused or failed.
    if (slot)
        slot->SetBeingAnimatedInto(false);
}

void Choreographer::ElementGreedyAnimDone(ElementStackToken& card, const TokenAndSlot& pair) {
    const std::shared_ptr<IRecipeSlot>& slot = pair.RecipeSlot;
    // Unlike a sent card, this one is not checked against the window's slots, and the window is
    // not opened for it.
    if (slot == nullptr || slot->Defunct()) {
        ReturnCardToTable(card);
        return;
    }
    slot->AcceptStack(card.SharedStack(), Context(Context::ActionSource::AnimEnd));
    slot->SetBeingAnimatedInto(false);
}

} // namespace kestal
