/*
 * Decides which cards a slot takes, moves them in and out, and drives the glow that invites them.
 * A drop runs from OnDrop through GetSlotMatchForStack to either DropFittingCard or RefuseDrop;
 * fitting drops and swaps both finish in AcceptStack, which updates the stacks model before it
 * tells listeners. That model is made by the Initialise that takes a specification, so that call
 * comes before any card. The glow methods share _lastGlowState: ShowGlow records whether the slot
 * is lit as a destination, and the hover methods read it to decide what may light up and what to
 * go back to.
 */
#include "situations/slots/RecipeSlot.h"

#include "content/compendium/ICompendium.h"
#include "content/language/LanguageTable.h"
#include "content/model/Element.h"
#include "content/services/Registry.h"
#include "engine/SoundEffects.h"
#include "framework/GameLog.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "seams/INotifier.h"
#include "situations/InterfacePieces.h"
#include "situations/slots/RecipeSlotIcon.h"
#include "tabletop/cards/ElementStackToken.h"
#include "viewkit/GraphicFader.h"
#include "viewkit/UIStyle.h"

#include <stdexcept>

namespace kestal {

namespace {

Context ByPlayer() {
    return Context(Context::ActionSource::PlayerDrag);
}

} // namespace

std::shared_ptr<RecipeSlot> RecipeSlot::Shared() {
    return std::static_pointer_cast<RecipeSlot>(shared_from_this());
}

void RecipeSlot::Initialise() {
    throw std::logic_error("A recipe slot is initialised with its slot specification");
}

void RecipeSlot::Initialise(std::shared_ptr<SlotSpecification> specification) {
    // Made ahead of the null check below, so a slot without a specification has a stacks model too
    // and can hold a card.
    if (!_elementStacksManager) {
        CreateStacksManager(ElementStacksManager::SLOT);
    }
    _specification = std::move(specification);
    if (!_specification) {
        return;
    }
    Relabel();
    if (GreedyIcon) {
        GreedyIcon->SetActive(_specification->Greedy);
    }
    if (ConsumingIcon) {
        ConsumingIcon->SetActive(_specification->Consumes);
    }
}

void RecipeSlot::Relabel() {
    if (SlotLabel && _specification) {
        SlotLabel->SetFont(CultureFont());
        SlotLabel->SetText(_specification->Label);
    }
}

// --- IRecipeSlot ---------------------------------------------------------------

std::shared_ptr<IElementStack> RecipeSlot::GetElementStackInSlot() const {
    // Null means either that no stacks model has been made yet or that the slot is empty; callers
    // need not tell the two apart.
    if (!_elementStacksManager) {
        return nullptr;
    }
    const auto stacks = _elementStacksManager->GetStacks();
    if (stacks.empty()) {
        return nullptr;
    }
    // A second stack breaks the one-card rule, but it is only logged: the caller still gets the
    // first stack and the others stay where they are.
    if (stacks.size() > 1) {
        fw::GameLog::Log("Something weird in slot " + (_specification ? _specification->Id : std::string()) +
                             ": it has more than one stack, so we're just returning the first.",
                         fw::MessageLevel::Warning);
    }
    return stacks.front();
}

DraggableToken* RecipeSlot::GetTokenInSlot() const {
    // Searches the objects under the holder, whereas GetElementStackInSlot asks the stacks model.
    return TokenHolder().GetInChildren<DraggableToken>();
}

SlotMatchForAspects RecipeSlot::GetSlotMatchForStack(const IElementStack& stack) const {
    // Refused before the specification is looked at, so even a slot that would take anything turns
    // the drop zone away. The aspect set is empty because no aspect caused the refusal.
    if (stack.EntityId() == DropZoneId) {
        return SlotMatchForAspects({}, SlotMatchForAspectsType::ForbiddenAspectPresent);
    }
    // Without a specification there are no rules to fail, so every other stack fits.
    if (!_specification) {
        return SlotMatchForAspects::MatchOK();
    }
    return _specification->GetSlotMatchForAspects(stack.GetAspects(true));
}

void RecipeSlot::AcceptStack(std::shared_ptr<IElementStack> stack, Context context) {
    // The model takes the stack first, so a listener that looks into the slot finds the card
    // there. The pointer is moved only in the second call because the first still needs it.
    GetElementStacksManager().AcceptStack(stack, context);
    onCardDropped.Emit(*this, std::move(stack), context);
}

std::string RecipeSlot::SaveLocationInfoPath() const {
    const std::string id = _specification ? _specification->Id : std::string();
    // Recurses up to the primary slot: a slot "b" whose parent is "a" gives "a_b", and a child "c"
    // of that gives "a_b_c". A slot without a specification adds an empty id.
    if (const auto parent = ParentSlot()) {
        return parent->SaveLocationInfoPath() + "_" + id;
    }
    return id;
}

bool RecipeSlot::Retire() {
    // Read before the flag is set, so the result tells whether this call ended the slot. The
    // object is destroyed either way: a slot that played its hide clip is marked defunct
    // beforehand and still has to go.
    const bool wasLive = !_defunct;
    _defunct = true;
    Owner().Destroy();
    return wasLive;
}

bool RecipeSlot::IsGreedy() const {
    return _specification && _specification->Greedy;
}

bool RecipeSlot::IsConsuming() const {
    return _specification && _specification->Consumes;
}

void RecipeSlot::SetConsumption() {
    if (!IsConsuming()) {
        return;
    }
    if (const auto stack = GetElementStackInSlot()) {
        stack->SetMarkedForConsumption(true);
    }
}

int RecipeSlot::TryPurgeElement(const Element& element, int maxToPurge) {
    if (maxToPurge <= 0) {
        return 0;
    }
    const auto stack = GetElementStackInSlot();
    if (!stack || stack->Defunct() || !stack->GetAspects(true).Contains(element.Id)) {
        return 0;
    }
    // Taken before the change because this is what the caller gets, not the number removed: with 3
    // cards and maxToPurge 2 the stack is asked to lose 2 and the result is 3.
    const int before = stack->Quantity();
    stack->ModifyQuantity(-maxToPurge, Context(Context::ActionSource::Purge));
    return before;
}

// --- The container -------------------------------------------------------------

bool RecipeSlot::AllowDrag() const {
    return !IsGreedy() || IsBeingAnimated;
}

fw::GameObject& RecipeSlot::TokenHolder() const {
    // A slot with no card holder wired keeps its card directly under its own object.
    fw::GameObject* holder = cardHolder.Get();
    return holder ? *holder : Owner();
}

void RecipeSlot::DisplayHere(DraggableToken& token, Context context, bool allowUpdate) {
    AbstractTokenContainer::DisplayHere(token, context, allowUpdate);
    if (auto* card = dynamic_cast<ElementStackToken*>(&token)) {
        card->ShowCardShadow(false);
    }
    // Done after the base class has placed the card, so the icons come behind it in sibling order
    // and stay visible on top of it.
    if (fw::GameObject* icons = slotIconHolder.Get()) {
        icons->SetLast();
    }
}

void RecipeSlot::TryMoveAsideFor(ElementStackToken& potentialUsurper, DraggableToken& incumbent,
                                 bool& incumbentMoved) {
    // Settled before anything moves, so a refused swap leaves both cards alone. A stack of several
    // is refused here because the slot holds a single card.
    incumbentMoved = !IsGreedy() && potentialUsurper.Quantity() == 1 &&
                     GetSlotMatchForStack(potentialUsurper).MatchType == SlotMatchForAspectsType::Okay;
    if (!incumbentMoved) {
        return;
    }
    // The old card leaves before the new one is accepted; the other way round the slot would hold
    // two stacks for a moment.
    incumbent.ReturnToTabletop(ByPlayer());
    AcceptStack(potentialUsurper.SharedStack(), ByPlayer());
}

// The card lies in the slot without its shadow; wherever it goes next (the
// table by a dump or a closing window, not only the player's hand) it casts
// one again, unless another slot takes it and switches it off.
void RecipeSlot::SignalStackRemoved(ElementStackToken& stack, Context context) {
    stack.ShowCardShadow(true);
    onCardRemoved.Emit(stack.SharedStack(), context);
}

// --- Glow and pointer ----------------------------------------------------------

void RecipeSlot::SetGlowColor(TokenGlowColor kind) {
    if (slotGlow) {
        slotGlow->SetColor(UIStyle::GetGlowColor(kind));
    }
}

void RecipeSlot::SetGlowColor(GlowColour colour) {
    if (slotGlow) {
        slotGlow->SetColor(fw::Colour(colour.r, colour.g, colour.b, colour.a));
    }
}

void RecipeSlot::ShowGlow(bool glowState, bool instant) {
    // Recorded even when no glow is wired, since CanInteractWithDraggedObject and EndHover depend
    // on it.
    _lastGlowState = glowState;
    if (!slotGlow) {
        return;
    }
    // A closed window cannot run the fade; its glow takes the end state now.
    instant = instant || !Owner().IsActiveInHierarchy();
    if (glowState) {
        slotGlow->Show(instant);
    } else {
        slotGlow->Hide(instant);
    }
}

void RecipeSlot::OnStart() {
    ShowGlow(false, true);
}

void RecipeSlot::OnDrop(fw::PointerEventData&) {
    if (IsGreedy() || IsBeingAnimated) {
        return;
    }
    // The cast gives null both when nothing is being dragged and when the dragged token is not an
    // element stack, so one test covers both.
    auto* card = dynamic_cast<ElementStackToken*>(DraggableToken::itemBeingDragged.Get());
    if (card == nullptr) {
        return;
    }
    fw::GameLog::Log("Dropping into " + Owner().Name() + " obj " + card->Owner().Name(),
                     fw::MessageLevel::Info, fw::VerbosityLevel::Trivia);
    const SlotMatchForAspects match = GetSlotMatchForStack(*card);
    if (match.MatchType == SlotMatchForAspectsType::Okay) {
        DropFittingCard(*card);
    } else {
        RefuseDrop(*card, match);
    }
}

// A drop beside the slot's card (on the slot, not on the card) is refused:
// a card on the card swaps with it, which the card itself asks for.
void RecipeSlot::DropFittingCard(ElementStackToken& card) {
    const auto occupant = GetElementStackInSlot();
    // The dragged card can still be this slot's own occupant, dropped back where it came from. It
    // just returns, without the error logged for a different occupant.
    if (occupant.get() == static_cast<IElementStack*>(&card)) {
        DraggableToken::SetReturn(true);
        return;
    }
    if (occupant) {
        fw::GameLog::Log(OccupiedSlotMessage, fw::MessageLevel::Error);
        DraggableToken::SetReturn(true, "The slot holds a card already");
        return;
    }
    if (card.Quantity() == 1) {
        DraggableToken::SetReturn(false, "has gone in slot");
        AcceptStack(card.SharedStack(), ByPlayer());
        SoundEffects::Play(PutInSlotSound);
        return;
    }
    // The dragged stack goes back and only a new stack of one enters the slot. With 5 cards the
    // argument is 4: four stay in the dragged stack and one is split off. If no stack comes back
    // from the split, the slot stays empty.
    DraggableToken::SetReturn(true);
    if (auto single = card.SplitAllButNCardsToNewStack(card.Quantity() - 1, ByPlayer())) {
        AcceptStack(std::move(single), ByPlayer());
    }
}

void RecipeSlot::RefuseDrop(ElementStackToken& card, const SlotMatchForAspects& match) const {
    // The card is sent back before any service is looked up, so it returns even when there is no
    // notifier to explain why. Without a compendium the toast still appears, with its title and an
    // empty description.
    DraggableToken::SetReturn(true, "Didn't match recipe slot values");
    card.ReturnToStartPosition();
    Registry registry;
    const auto notifier = registry.TryRetrieve<INotifier>();
    if (!notifier) {
        return;
    }
    const auto compendium = registry.TryRetrieve<ICompendium>();
    notifier->ShowNotificationWindow(LanguageTable::GetOrEmpty(CantPutTitle),
                                     compendium ? match.GetProblemDescription(*compendium) : std::string(),
                                     false);
}

bool RecipeSlot::CanInteractWithDraggedObject(const DraggableToken& dragged) const {
    const auto* card = dynamic_cast<const ElementStackToken*>(&dragged);
    return _lastGlowState && card && GetSlotMatchForStack(*card).MatchType == SlotMatchForAspectsType::Okay;
}

void RecipeSlot::OnPointerEnter(fw::PointerEventData&) {
    if (IsGreedy()) {
        return;
    }
    // While a card is dragged, the slot reacts only if it is lit as a destination and the card
    // fits. With nothing dragged, an empty slot lights up under the pointer regardless of
    // _lastGlowState.
    if (DraggableToken* dragged = DraggableToken::itemBeingDragged.Get()) {
        if (!CanInteractWithDraggedObject(*dragged)) {
            return;
        }
        dragged->ShowHoveringGlow(true);
    }
    // An occupied slot keeps its own glow unchanged; only the dragged card shows that a swap is
    // possible.
    if (GetTokenInSlot() == nullptr) {
        ShowHoverGlow(true);
    }
}

void RecipeSlot::OnPointerExit(fw::PointerEventData&) {
    if (!IsGreedy()) {
        EndHover();
    }
}

void RecipeSlot::OnDisable() {
    EndHover();
}

void RecipeSlot::EndHover() {
    DraggableToken* dragged = DraggableToken::itemBeingDragged.Get();
    // OnPointerEnter lights the dragged card only in a slot that glows as a destination, so only
    // such a slot turns that light off.
    if (_lastGlowState && dragged) {
        dragged->ShowHoveringGlow(false);
    }
    ShowHoverGlow(false);
}

void RecipeSlot::ShowHoverGlow(bool show) {
    if (show) {
        SetGlowColor(TokenGlowColor::OnHover);
        SoundEffects::Play(HoverSound);
        if (slotGlow) {
            slotGlow->Show();
        }
        return;
    }
    SetGlowColor(TokenGlowColor::Default);
    if (!slotGlow) {
        return;
    }
    // Ending a hover does not always mean going dark: a slot still offered as a destination keeps
    // glowing, now in the default colour.
    if (_lastGlowState) {
        slotGlow->Show();
    } else {
        slotGlow->Hide();
    }
}

// A greedy slot answers a tap too: its details say why the player cannot
// put a card in it.
void RecipeSlot::OnPointerClick(fw::PointerEventData&) {
    const auto notifier = Registry().TryRetrieve<INotifier>();
    if (notifier && _specification) {
        notifier->ShowSlotDetails(*_specification, TapHit(GreedyIcon), TapHit(ConsumingIcon));
    }
}

bool RecipeSlot::TapHit(const fw::Ref<fw::GameObject>& icon) {
    const fw::GameObject* object = icon.Get();
    const auto* hovered = object ? object->Get<RecipeSlotIcon>() : nullptr;
    // The icon must also be active: RecipeSlotIcon changes isHovering on pointer enter and exit,
    // so the flag alone could be left over from before the icon was switched off.
    return object && object->IsActiveInHierarchy() && hovered && hovered->isHovering;
}

} // namespace kestal
