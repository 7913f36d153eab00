#pragma once

#include "framework/Ref.h"
#include "seams/TokenAndSlot.h"
#include "tabletop/animation/TokenAnimation.h"

#include <functional>
#include <memory>
#include <optional>

namespace kestal {

class ElementStackToken;

// A card's flight into a verb token's ongoing slot. It follows the token
// while it moves; once the token or the slot is gone, it ends where the card
// is. The card is drawn above everything else on the way, and the token's
// situation does not save until the card has arrived.
class TokenAnimationToSlot : public TokenAnimation {
public:
    // Raised on arrival with the card and the pair it flew to, whether or not
    // the pair still exists.
    std::function<void(ElementStackToken&, const TokenAndSlot&)> onElementSlotAnimDone;

    void SetTargetSlot(const TokenAndSlot& target);
    // Where the target's card lands, in its token's container.
    static fw::Vec3 SlotPosition(const TokenAndSlot& target);
    void StartAnim(float duration) override;
    fw::Vec3 startPos() const override;
    fw::Vec3 endPos() const override;

protected:
    void FireCompleteEvent() override;

private:
    bool TargetStillThere() const;
    // Where the card was when its target went; it stays there.
    const std::optional<fw::Vec3>& StopPoint() const;

    TokenAndSlot _targetTokenSlotPair;
    // The verb token's scene object: empty once it is destroyed.
    fw::Ref<DraggableToken> _targetToken;
    // Held for the flight, so the save it holds back is let go even when the
    // situation retires on the way.
    std::shared_ptr<SituationController> _situation;
    mutable std::optional<fw::Vec3> _stopPoint;
};

} // namespace kestal
