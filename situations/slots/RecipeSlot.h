#pragma once

#include "framework/Ref.h"
#include "framework/Signal.h"
#include "framework/ui/PointerHandlers.h"
#include "seams/IGlowableView.h"
#include "seams/IRecipeSlot.h"
#include "tabletop/containers/AbstractTokenContainer.h"

#include <memory>
#include <string>
#include <vector>

namespace kestal {

namespace fw {
class Text;
} // namespace fw

class Element;
class GraphicFader;
class RecipeSlotIcon;
class RecipeSlotViz;

// A card-sized place in a situation window that holds at most one card. Its
// specification says which cards fit, whether it fills itself from the
// table (greedy: the player cannot touch it) and whether it uses its card
// up. The rules, the slot managers and the save importer reach it as an
// IRecipeSlot; the card sits in the slot's card holder, scaled to fill the
// slot, below the slot's greedy and consumes icons.
//
// A drop that fits takes one card (the rest of a dragged stack goes back to
// where the drag began); one that does not fit goes back and explains why in
// a toast. A card dropped on the slot's card swaps with it; a card dropped on
// the slot beside its card goes back, so a slot never holds two stacks.
class RecipeSlot : public AbstractTokenContainer,
                   public IRecipeSlot,
                   public IGlowableView,
                   public fw::IDropHandler,
                   public fw::IPointerClickHandler,
                   public fw::IPointerEnterHandler,
                   public fw::IPointerExitHandler {
public:
    static constexpr const char* TemplateName = "RecipeSlot";
    static constexpr const char* DropZoneId = "dropzone";
    static constexpr const char* PutInSlotSound = "CardPutInSlot";
    static constexpr const char* HoverSound = "TokenHover";
    static constexpr const char* CantPutTitle = "UI_CANTPUT";
    static constexpr const char* OccupiedSlotMessage =
        "There's still a card in the slot when this reaches the slot; it wasn't intercepted by being "
        "dropped on the current occupant. Rework.";

    // After a card has been accepted.
    fw::Signal<RecipeSlot&, std::shared_ptr<IElementStack>, Context> onCardDropped;
    // When a card has left.
    fw::Signal<std::shared_ptr<IElementStack>, Context> onCardRemoved;

    // Slots opened by this slot's card (starting slots only).
    std::vector<fw::Ref<RecipeSlot>> childSlots;
    // True while a card flies into the slot; the choreographer sets it.
    bool IsBeingAnimated = false;

    // The view, wired by the slot's template.
    fw::Ref<RecipeSlotViz> viz;
    fw::Ref<fw::Text> SlotLabel;
    fw::Ref<GraphicFader> slotGlow;
    fw::Ref<fw::GameObject> slotIconHolder;
    fw::Ref<fw::GameObject> GreedyIcon;
    fw::Ref<fw::GameObject> ConsumingIcon;
    // Where a card in the slot lies, scaled so a card fills the slot.
    fw::Ref<fw::GameObject> cardHolder;

    std::shared_ptr<RecipeSlot> Shared();

    // A slot is initialised with its specification; this one throws
    // std::logic_error.
    void Initialise() override;
    // Shows the slot type's label and icons (none leaves them as they
    // were). The slot's "slot" stacks model is made the first time and kept
    // after, so a card still in it never points at a model that is gone.
    void Initialise(std::shared_ptr<SlotSpecification> specification);
    // The label again in the culture's face.
    void Relabel();

    // --- IRecipeSlot -----------------------------------------------------------
    std::shared_ptr<IElementStack> GetElementStackInSlot() const override;
    DraggableToken* GetTokenInSlot() const override;
    SlotMatchForAspects GetSlotMatchForStack(const IElementStack& stack) const override;
    std::shared_ptr<SlotSpecification> GoverningSlotSpecification() const override { return _specification; }
    void SetGoverningSlotSpecification(std::shared_ptr<SlotSpecification> specification) override {
        _specification = std::move(specification);
    }
    void AcceptStack(std::shared_ptr<IElementStack> stack, Context context) override;
    std::string AnimationTag() const override { return _animationTag; }
    void SetAnimationTag(std::string tag) override { _animationTag = std::move(tag); }
    std::shared_ptr<IRecipeSlot> ParentSlot() const override { return _parentSlot.lock(); }
    void SetParentSlot(std::shared_ptr<IRecipeSlot> parent) override { _parentSlot = parent; }
    // The specification's id, after the parent's path and "_" for a child slot.
    std::string SaveLocationInfoPath() const override;
    bool Defunct() const override { return _defunct; }
    void SetDefunct(bool defunct) override { _defunct = defunct; }
    // Destroys the slot's object; false when it was defunct already.
    bool Retire() override;
    bool IsPrimarySlot() const override { return ParentSlot() == nullptr; }
    bool IsBeingAnimatedInto() const override { return IsBeingAnimated; }
    void SetBeingAnimatedInto(bool flying) override { IsBeingAnimated = flying; }

    bool IsGreedy() const;
    bool IsConsuming() const;
    bool HasChildSlots() const { return !childSlots.empty(); }
    // Marks the card for consumption when the slot consumes it.
    void SetConsumption();
    // The card's quantity before the purge, or 0 when nothing was purged.
    int TryPurgeElement(const Element& element, int maxToPurge);

    // --- The container ---------------------------------------------------------
    // Nothing is taken out of a greedy slot, except a card still flying in.
    bool AllowDrag() const override;
    bool AllowStackMerge() const override { return false; }
    // In the card holder, without its shadow, below the slot's icons.
    void DisplayHere(DraggableToken& token, Context context, bool allowUpdate) override;
    using AbstractTokenContainer::DisplayHere;
    // Swaps a single fitting card for the slot's card.
    void TryMoveAsideFor(ElementStackToken& potentialUsurper, DraggableToken& incumbent,
                         bool& incumbentMoved) override;
    using AbstractTokenContainer::TryMoveAsideFor;
    void SignalStackRemoved(ElementStackToken& stack, Context context) override;
    std::string GetSaveLocationInfoForDraggable(DraggableToken&) override { return SaveLocationInfoPath(); }

    // --- Glow and pointer ------------------------------------------------------
    void SetGlowColor(TokenGlowColor kind) override;
    void SetGlowColor(GlowColour colour) override;
    // Lit as a destination for the card being dragged, or not.
    void ShowGlow(bool glowState, bool instant) override;
    bool LastGlowState() const { return _lastGlowState; }
    void OnDrop(fw::PointerEventData& event) override;
    void OnPointerClick(fw::PointerEventData& event) override;
    void OnPointerEnter(fw::PointerEventData& event) override;
    void OnPointerExit(fw::PointerEventData& event) override;
    virtual void ShowHoverGlow(bool show);

protected:
    fw::GameObject& TokenHolder() const override;
    void OnStart() override;
    void OnDisable() override;

private:
    // The dragged card this slot would take: it glows for it and it fits.
    bool CanInteractWithDraggedObject(const DraggableToken& dragged) const;
    // Leaving the slot with the pointer, or the slot switching off.
    void EndHover();
    void DropFittingCard(ElementStackToken& card);
    void RefuseDrop(ElementStackToken& card, const SlotMatchForAspects& match) const;
    static bool TapHit(const fw::Ref<fw::GameObject>& icon);

    std::shared_ptr<SlotSpecification> _specification;
    std::weak_ptr<IRecipeSlot> _parentSlot;
    std::string _animationTag;
    bool _defunct = false;
    bool _lastGlowState = false;
};

} // namespace kestal
