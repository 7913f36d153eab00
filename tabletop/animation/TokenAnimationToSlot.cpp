/*
 * Flies a card to a slot position that is looked up afresh on each step while the target exists,
 * so the card follows a moving verb token. StartAnim tells the token's situation that a card is on
 * its way and keeps hold of it, and FireCompleteEvent reports the arrival to that same situation.
 * SetTargetSlot has to run before StartAnim, which reads the target.
 */
#include "tabletop/animation/TokenAnimationToSlot.h"

#include "engine/SituationController.h"
#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"
#include "tabletop/cards/ElementStackToken.h"

#include <utility>

namespace kestal {

fw::Vec3 TokenAnimationToSlot::SlotPosition(const TokenAndSlot& target) {
    const TablePosition3 slot = target.Token->OngoingSlotPosition();
    return {slot.x, slot.y, slot.z};
}

void TokenAnimationToSlot::SetTargetSlot(const TokenAndSlot& target) {
    _targetTokenSlotPair = target;
    _targetToken = target.Token ? target.Token->AsDraggableToken() : nullptr;
}

void TokenAnimationToSlot::StartAnim(float duration) {
    TokenAnimation::StartAnim(duration);
    Owner().SetLast();
    if (_targetToken.Get() != nullptr)
        if (SituationController* situation = _targetTokenSlotPair.Token->SituationController()) {
            _situation = situation->shared_from_this();
            _situation->NotifyGreedySlotAnim();
        }
}

bool TokenAnimationToSlot::TargetStillThere() const {
    const DraggableToken* token = _targetToken.Get();
    const IRecipeSlot* slot = _targetTokenSlotPair.RecipeSlot.get();
    return token && !token->Defunct() && slot && !slot->Defunct();
}

const std::optional<fw::Vec3>& TokenAnimationToSlot::StopPoint() const {
    // Settled once, at the first call that finds the target gone, then kept: both ends return this
    // point, so the ease between them yields the same place at any time.
    if (!_stopPoint && !TargetStillThere()) {
        const DraggableToken* card = Token();
        _stopPoint = card ? card->RectTransform().AnchoredPosition3D() : TokenAnimation::endPos();
    }
    return _stopPoint;
}

// Once the target is gone the flight starts and ends where the card is, so
// it neither drifts back nor jumps.
fw::Vec3 TokenAnimationToSlot::startPos() const {
    return StopPoint().value_or(TokenAnimation::startPos());
}

fw::Vec3 TokenAnimationToSlot::endPos() const {
    if (const auto& stop = StopPoint())
        return *stop;
    return SlotPosition(_targetTokenSlotPair);
}

void TokenAnimationToSlot::FireCompleteEvent() {
    // The member is emptied before the call, so a second pass cannot report the same arrival
    // twice.
    if (_situation)
        std::exchange(_situation, nullptr)->HandleOnGreedySlotAnimDone();
    if (!onElementSlotAnimDone)
        return;
    if (auto* card = dynamic_cast<ElementStackToken*>(Token()))
        onElementSlotAnimDone(*card, _targetTokenSlotPair);
}

} // namespace kestal
