#pragma once

#include "content/model/Context.h"
#include "content/services/ServiceName.h"
#include "framework/Ref.h"
#include "framework/gfx/Rect.h"
#include "framework/gfx/Vec2.h"
#include "framework/gfx/Vec3.h"
#include "seams/TokenAndSlot.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kestal {

class DraggableToken;
class ElementStackToken;
class IElementStack;
class IPlacementObserver;
class ISituationAnchor;
class ISituationFactory;
class SituationCreationCommand;
class TabletopTokenContainer;

// Decides where tokens go on the table and moves them there, in the table
// container's own coordinates (its children's anchored positions): a free
// place near a wanted point, cards laid down, tokens pushed aside by a token
// dropped on them, new situations growing out of the token that caused them,
// and single cards flown into situations' slots. It keeps no state between
// calls: each search reads the table as it is.
class Choreographer {
public:
    // Rings of the search grid around the wanted point, and its steps.
    static constexpr int maxGridIterations = 5;
    static constexpr fw::Vec2 GridStep{45.0f, 65.0f};
    // Wanted points are clamped this far inside the table's edges.
    static constexpr float TableInset = 0.2f;
    // A dropped token pushes what lies under this share of its width and
    // height from its lower left corner.
    static constexpr float PushShare = 0.6f;
    static constexpr float PushSeconds = 0.2f;
    // The last resort of a search looks for room for this share of a token.
    static constexpr float SecondChanceShare = 0.4f;
    // A new verb opened from a source lands at least this ring away from it,
    // growing out of it over GrowSeconds.
    static constexpr int NewSituationStartRing = 3;
    static constexpr float GrowSeconds = 1.0f;
    // A card flying into a slot shrinks to this; a flight without a set
    // duration takes this long per unit of distance, and at least the minimum.
    static constexpr float SlotFlightScale = 0.35f;
    static constexpr float SlotFlightSecondsPerUnit = 0.001f;
    static constexpr float SlotFlightMinimumSeconds = 0.3f;

    using SlotFlightDone = std::function<void(ElementStackToken&, const TokenAndSlot&)>;

    // The builder makes the tokens of new situations (none: BeginNewSituation
    // only logs). The table's rectangle is read at each search.
    explicit Choreographer(TabletopTokenContainer& tabletop, ISituationFactory* situationBuilder = nullptr);

    // --- Placing ---------------------------------------------------------------
    // The card at its last place on the table, searching both sides.
    void ArrangeTokenOnTable(ElementStackToken& card, Context context);
    // The table accepts the card; it lies face up at the nearest free place to
    // pos (or to the table's origin), or, when pushing, exactly at pos with the
    // tokens under it pushed aside.
    void ArrangeTokenOnTable(ElementStackToken& card, Context context, std::optional<fw::Vec2> pos,
                             bool pushOthers, bool stackBothSides);
    // The verb token at the nearest free place to where it last lay (the
    // table's origin for one that never lay there), shown on the table and
    // pushing aside what it covers.
    void ArrangeTokenOnTable(ISituationAnchor& verbToken, Context context);
    // The wanted point clamped inside the table when the token fits there,
    // else the first free point of the search grid (from ring startIteration,
    // at least 1), else room for 40% of the token, else (0, 0) with a
    // warning. reverse, rows and cols do not change the result.
    fw::Vec2 GetFreeTokenPosition(const DraggableToken& token, fw::Vec2 centerPos, int startIteration = -1,
                                  bool stackBothSides = true, bool reverse = false, int rows = 3,
                                  int cols = 10) const;
    // The candidate points of the search grid, in the order they are tried:
    // rows 0, -1, +1, -2, +2 ... and within a row columns 0, +1, -1 ... (or
    // +1, +2 ... to the right only), without the inner block of rings below
    // startIteration, each snapped to the card grid.
    static std::vector<fw::Vec2> GetTestPoints(fw::Vec3 pos, int startIteration, int maxIteration,
                                               bool stackBothSides, bool reverse = false, int rows = 3,
                                               int cols = 10);
    // The centre lies on the table and no token that counts overlaps it.
    bool IsLegalPosition(const fw::Rect& rect, const DraggableToken& ignoreToken) const;
    // Tokens that never block a place: the one being placed, and any that
    // flies, is gone, is held or is never pushed.
    static bool CanTokenBeIgnored(const DraggableToken& token, const DraggableToken& ignoreToken);
    static fw::Rect GetCenterPosRect(const DraggableToken& token);
    static fw::Rect GetCenterPosRect(fw::Vec2 centre, fw::Vec2 size);

    // --- Moving ----------------------------------------------------------------
    // Every token under the lower-left 60% of the pusher glides to its own
    // nearest free place. A token already gliding blocks nothing, so two
    // pushed tokens may be given the same place.
    void MoveAllTokensOverlappingWith(DraggableToken& pushingToken);
    // A flight of the token; a verb token is shown on the table on arrival.
    void AnimateTokenTo(DraggableToken& token, float duration, fw::Vec3 startPos, fw::Vec3 endPos,
                        float startScale, float endScale);
    void SituationAnimDone(ISituationAnchor& verbToken);
    fw::Vec2 GetTablePosForWorldPos(fw::Vec3 world) const;

    // --- Situations ------------------------------------------------------------
    // A new situation for the command's recipe, unless its verb is already
    // active (logged). Cards brought along are stored in it at once, before
    // its clock can run. A situation with a source token grows out of it.
    // Throws std::invalid_argument for a command without a recipe.
    void BeginNewSituation(const SituationCreationCommand& command,
                           const std::vector<std::shared_ptr<IElementStack>>& withStacksInStorage);

    // --- Cards flying into slots -------------------------------------------------
    // The card leaves from the table (a double tap) or from the owner verb
    // token (a greedy slot), face up.
    void PrepareElementForSendAnim(ElementStackToken& card, ISituationAnchor& owner);
    void PrepareElementForGreedyAnim(ElementStackToken& card, ISituationAnchor& owner);
    // A flight shrinking to 0.35 into the pair's slot, following its token.
    // A durationOverride of 0 or less times it by its distance.
    void MoveElementToSituationSlot(ElementStackToken& card, const TokenAndSlot& pair, SlotFlightDone onDone,
                                    float durationOverride);
    // The slot takes the card and the window opens; a slot that is gone or
    // left the window sends the card back to the table.
    void ElementSendAnimDone(ElementStackToken& card, const TokenAndSlot& pair);
    // The slot takes the card; a slot that is gone sends it back to the
    // table at full size.
    void ElementGreedyAnimDone(ElementStackToken& card, const TokenAndSlot& pair);
    static float SlotFlightSeconds(fw::Vec3 from, fw::Vec3 to, float durationOverride);

    // Throws std::logic_error once the table is gone.
    TabletopTokenContainer& Tabletop() const;
    // A developer overlay that hears every search for a free place; null for
    // none. It must tell the choreographer when it goes.
    void SetPlacementObserver(IPlacementObserver* observer) { _placementObserver = observer; }

private:
    class TakenPlaces;

    // The search for a token of that size, on the places taken.
    fw::Vec2 FreeTokenPosition(const DraggableToken& token, fw::Vec2 size, fw::Vec2 centerPos,
                               int startIteration, bool stackBothSides, const TakenPlaces& taken) const;
    // The rest of the search once the wanted place is taken.
    fw::Vec2 SearchAroundTakenPlace(const DraggableToken& token, fw::Vec2 size, fw::Vec2 wanted,
                                    int firstRing, bool stackBothSides, const TakenPlaces& taken) const;
    fw::Vec2 ClampInsideTable(fw::Vec2 point) const;
    static fw::Vec2 ClampInside(const fw::Rect& table, fw::Vec2 point);
    // The first situation of the verb: the source token's when it is that
    // verb's, else the first registered one.
    static ISituationAnchor* FindExistingSituation(const std::string& verbId, ISituationAnchor* source);
    static void ReturnCardToTable(ElementStackToken& card);

    fw::Ref<TabletopTokenContainer> _tabletop;
    ISituationFactory* _situationBuilder;
    IPlacementObserver* _placementObserver = nullptr;
};

KESTAL_SERVICE_NAME(Choreographer)

} // namespace kestal
