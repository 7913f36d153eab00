/*
 * Gives tests simple slots and slot-holding bodies in place of full situation windows. A slot
 * keeps its cards in its own stacks manager, and the bodies answer questions about aspects and
 * stacks by walking their live slots. Starting slots are added one by one in a row, while ongoing
 * slots are cleared and set up again for a recipe.
 */
#include "tests/situations/WindowStandIns.h"

#include "framework/GameObject.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "situations/InterfacePieces.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/tokens/DraggableToken.h"
#include "viewkit/UIStyle.h"

#include <cmath>

namespace kestal::test {

namespace {

constexpr fw::Vec2 SlotSize{80, 120};

} // namespace

StandInSlot& StandInSlot::Create(fw::GameObject& parent, std::shared_ptr<SlotSpecification> specification,
                                 fw::Vec2 at) {
    fw::Image* outline = Picture("Slot - " + specification->Id, parent, Placement::Centred(at, SlotSize),
                                 UIStyle::slotDefault, 8);
    auto* slot = outline->Owner().AddComponent<StandInSlot>();
    // The specification is moved in only after its id was read for the name above. The returned
    // slot belongs to its game object, so callers must not delete it.
    slot->_specification = std::move(specification);
    slot->Initialise();
    return *slot;
}

std::shared_ptr<StandInSlot> StandInSlot::Shared() {
    return std::static_pointer_cast<StandInSlot>(shared_from_this());
}

// Must run before the slot is asked for its stack, because the lookup uses the manager without a
// null check.
void StandInSlot::Initialise() {
    CreateStacksManager(ElementStacksManager::SLOT);
}

std::shared_ptr<IElementStack> StandInSlot::GetElementStackInSlot() const {
    for (const auto& stack : _elementStacksManager->GetStacks()) {
        // A used-up stack can still be in the manager's list, so it is passed over. With none
        // left, the slot counts as empty and gives null.
        if (!stack->Defunct()) {
            return stack;
        }
    }
    return nullptr;
}

DraggableToken* StandInSlot::GetTokenInSlot() const {
    // An empty slot gives null here too, as the cast passes null through. The plain pointer does
    // not keep the token alive.
    return dynamic_cast<DraggableToken*>(GetElementStackInSlot().get());
}

SlotMatchForAspects StandInSlot::GetSlotMatchForStack(const IElementStack& stack) const {
    return _specification->GetSlotMatchForAspects(stack.GetAspects(true));
}

void StandInSlot::AcceptStack(std::shared_ptr<IElementStack> stack, Context context) {
    GetElementStacksManager().AcceptStack(std::move(stack), context);
}

bool StandInSlot::Retire() {
    if (_defunct) {
        return false;
    }
    // Marks the slot before destroying its object, so a second call returns false and destroys
    // nothing.
    _defunct = true;
    Owner().Destroy();
    return true;
}

void StandInSlot::DisplayHere(DraggableToken& token, Context context, bool allowUpdate) {
    AbstractTokenContainer::DisplayHere(token, context, allowUpdate);
    // Set after the base class has placed the token, so this scale is the one that stays.
    token.RectTransform().SetLocalScale({CardScale, CardScale, 1});
    if (auto* card = dynamic_cast<ElementStackToken*>(&token)) {
        card->ShowCardShadow(false);
    }
}

template <typename Body> RecipeSlots StandInSlotsBody<Body>::GetAllSlots() const {
    RecipeSlots live;
    for (const fw::Ref<StandInSlot>& slot : slots) {
        // The reference may have lost its slot, or the slot may be retired but still listed; both
        // are left out.
        if (StandInSlot* shown = slot.Get(); shown && !shown->Defunct()) {
            live.push_back(shown->Shared());
        }
    }
    return live;
}

template <typename Body>
AspectsDictionary StandInSlotsBody<Body>::GetAspectsFromSlottedCards(bool includeElementAspects) const {
    AspectsDictionary aspects;
    for (const auto& stack : GetStacksInSlots()) {
        aspects.CombineAspects(stack->GetAspects(includeElementAspects));
    }
    return aspects;
}

template <typename Body> ElementStacks StandInSlotsBody<Body>::GetStacksInSlots() const {
    ElementStacks stacks;
    for (const auto& slot : GetAllSlots()) {
        if (auto stack = slot->GetElementStackInSlot()) {
            stacks.push_back(std::move(stack));
        }
    }
    return stacks;
}

template <typename Body>
void StandInSlotsBody<Body>::ShowDestinationsForStack(const IElementStack* stack, bool show) {
    for (const fw::Ref<StandInSlot>& slot : slots) {
        if (StandInSlot* shown = slot.Get()) {
            // Hiding, or a null stack, turns the glow off. The null check has to come before the
            // match, which dereferences the stack.
            shown->glowing = show && stack && !shown->GetElementStackInSlot() &&
                             shown->GetSlotMatchForStack(*stack).MatchType == SlotMatchForAspectsType::Okay;
        }
    }
}

// The template's bodies are defined in this source file, so other sources can link only against
// the kinds instantiated here. A new kind of body needs its own line.
template class StandInSlotsBody<IStartingSlots>;
template class StandInSlotsBody<IOngoingSlots>;

void StandInStartingSlots::AddSlot(std::shared_ptr<SlotSpecification> specification) {
    // Slots stand 100 apart, 80 wide with a gap of 20: the first at 0, the third at 200. The count
    // is taken before the new slot is added.
    const float x = static_cast<float>(slots.size()) * (SlotSize.x + 20);
    slots.emplace_back(&StandInSlot::Create(Owner(), std::move(specification), {x, 0}));
}

void StandInOngoingSlots::DoReset() {
    ++resets;
    for (const fw::Ref<StandInSlot>& slot : slots) {
        if (StandInSlot* shown = slot.Get()) {
            shown->Retire();
        }
    }
    slots.clear();
}

void StandInOngoingSlots::SetupSlot(const Recipe& recipe) {
    // Also raises the reset count, so setting up a slot counts as a reset.
    DoReset();
    if (!recipe.SlotSpecifications.empty()) {
        // Takes just the first specification; a recipe without one leaves the body empty.
        slots.emplace_back(&StandInSlot::Create(Owner(), recipe.SlotSpecifications.front(), {-120, 0}));
    }
}

void StandInOngoingSlots::UpdateTime(float wholeTime, float remaining, EndingFlavour) {
    duration = wholeTime;
    timeRemaining = remaining;
    if (fw::Text* shown = countdown.Get()) {
        // Rounds up, so 2.1 seconds reads "3s" and "0s" appears only when no time is left.
        shown->SetText(std::to_string(static_cast<int>(std::ceil(remaining))) + "s");
    }
}

} // namespace kestal::test
