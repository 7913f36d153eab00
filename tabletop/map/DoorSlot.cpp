/*
 * Keeps the open or shut state of a map door, drives its two glows and takes the card dropped on
 * it. SetAsActive sets the state that ShowGlow, ShowHoverGlow and OnDrop all test, so a shut door
 * neither lights nor accepts. A dropped card travels from OnDrop through AcceptStack into the
 * door's stacks manager, and then out through onCardDropped.
 */
#include "tabletop/map/DoorSlot.h"

#include "content/check/ContentIndex.h"
#include "engine/SoundEffects.h"
#include "framework/GameObject.h"
#include "framework/ui/Image.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/tokens/DraggableToken.h"
#include "viewkit/GraphicFader.h"
#include "viewkit/UIStyle.h"

#include <stdexcept>

namespace kestal {
namespace {

// Alpha is scaled with the rest, so a factor of 0.65 turns opaque white into 0.65 in all four
// channels: dimmer and more transparent.
fw::Colour Scaled(const fw::Colour& colour, float factor) {
    return {colour.r * factor, colour.g * factor, colour.b * factor, colour.a * factor};
}

} // namespace

void DoorSlot::Initialise() {
    ShowGlow(false, true);
    if (GraphicFader* fader = slotGlow.Get())
        fader->Hide(true);
    // The manager's name comes from portalType, which must therefore be set before Initialise
    // runs.
    CreateStacksManager("door-" + ContentIndex::DoorName(portalType));
}

std::string DoorSlot::GetDeckName(int cardPosition) const {
    const std::string first = ContentIndex::DoorDeckIds(portalType).front();
    return cardPosition > 0 ? first + std::to_string(cardPosition) : first;
}

void DoorSlot::SetAsActive(bool active) {
    _isActive = active;
    if (fw::Image* glow = activeGlow.Get()) {
        glow->Owner().SetActive(active);
        glow->SetColour(defaultBackgroundColor);
    }
    // The doors that stay shut are dimmed, so the open one reads at a glance.
    if (fw::Image* door = doorColor.Get())
        door->SetColour(active ? defaultBackgroundColor : defaultBackgroundColor.WithAlpha(ShutDoorAlpha));
    // Runs after _isActive has changed and clears _lastGlowState, so a door starts unlit whether
    // it has just opened or shut.
    ShowGlow(false, true);
}

void DoorSlot::SetGlowColor(TokenGlowColor kind) {
    SetGlowColor(UIStyle::GetGlowColor(kind));
}

void DoorSlot::SetGlowColor(const fw::Colour& colour) {
    if (GraphicFader* fader = slotGlow.Get())
        fader->SetColor(colour);
}

void DoorSlot::ShowGlow(bool glowState, bool instant) {
    const bool on = _isActive && glowState;
    if (GraphicFader* fader = slotGlow.Get()) {
        if (on) {
            fader->SetColor(Scaled(defaultBackgroundColor, GlowDefaultFactor));
            fader->Show(instant);
        } else {
            fader->Hide(instant);
        }
    }
    // Records what was really shown, not what was asked: a shut door asked to glow stores false.
    _lastGlowState = on;
}

void DoorSlot::ShowHoverGlow(bool show) {
    if (!_isActive || !(DraggableToken::itemBeingDragged || _lastGlowState))
        return;
    SetGlowColor(show ? UIStyle::hoverWhite : Scaled(defaultBackgroundColor, GlowDefaultFactor));
}

void DoorSlot::OnPointerEnter(fw::PointerEventData&) {
    ShowHoverGlow(true);
}

void DoorSlot::OnPointerExit(fw::PointerEventData&) {
    ShowHoverGlow(false);
}

void DoorSlot::OnDrop(fw::PointerEventData&) {
    DraggableToken* dropped = DraggableToken::itemBeingDragged.Get();
    if (!_isActive || !dropped)
        return;
    if (auto* card = dynamic_cast<ElementStackToken*>(dropped)) {
        // Cancels the token's return before the stack moves, so the end of the drag does not send
        // the card back to the table.
        DraggableToken::SetReturn(false, "has gone in slot");
        AcceptStack(card->SharedStack(), Context(Context::ActionSource::PlayerDrag));
        SoundEffects::Play("CardPutInSlot");
        return;
    }
    dropped->ReturnToTabletop(Context(Context::ActionSource::PlayerDrag));
}

void DoorSlot::AcceptStack(std::shared_ptr<IElementStack> stack, Context context) {
    if (!stack)
        return;
    GetElementStacksManager().AcceptStack(stack, context);
    onCardDropped.Emit(*stack);
}

std::string DoorSlot::GetSaveLocationInfoForDraggable(DraggableToken&) {
    throw std::logic_error("A door's cards are never saved");
}

} // namespace kestal
