#pragma once

#include "framework/Ref.h"
#include "framework/gfx/Vec2.h"
#include "seams/IRecipeSlot.h"
#include "situations/window/IOngoingSlots.h"
#include "situations/window/IStartingSlots.h"
#include "tabletop/containers/AbstractTokenContainer.h"

#include <memory>
#include <string>
#include <vector>

namespace kestal {
namespace fw {
class GameObject;
class Text;
} // namespace fw
} // namespace kestal

namespace kestal::test {

// A card-sized slot in a window body, standing in for the slot views: it
// holds one card (drawn at a slot's size), takes what its specification
// allows and has no drop handling of its own.
class StandInSlot : public AbstractTokenContainer, public IRecipeSlot {
public:
    static constexpr float CardScale = 0.7f;

    // A slot of that specification under the parent, at a position.
    static StandInSlot& Create(fw::GameObject& parent, std::shared_ptr<SlotSpecification> specification,
                               fw::Vec2 at);
    std::shared_ptr<StandInSlot> Shared();

    void Initialise() override;
    std::shared_ptr<IElementStack> GetElementStackInSlot() const override;
    DraggableToken* GetTokenInSlot() const override;
    SlotMatchForAspects GetSlotMatchForStack(const IElementStack& stack) const override;
    std::shared_ptr<SlotSpecification> GoverningSlotSpecification() const override { return _specification; }
    void SetGoverningSlotSpecification(std::shared_ptr<SlotSpecification> specification) override {
        _specification = std::move(specification);
    }
    void AcceptStack(std::shared_ptr<IElementStack> stack, Context context) override;
    std::string AnimationTag() const override { return {}; }
    void SetAnimationTag(std::string) override {}
    std::shared_ptr<IRecipeSlot> ParentSlot() const override { return nullptr; }
    void SetParentSlot(std::shared_ptr<IRecipeSlot>) override {}
    std::string SaveLocationInfoPath() const override { return _specification->Id; }
    bool Defunct() const override { return _defunct; }
    void SetDefunct(bool defunct) override { _defunct = defunct; }
    bool Retire() override;
    bool IsPrimarySlot() const override { return true; }
    void DisplayHere(DraggableToken& token, Context context, bool allowUpdate) override;
    using AbstractTokenContainer::DisplayHere;
    std::string GetSaveLocationInfoForDraggable(DraggableToken&) override { return SaveLocationInfoPath(); }

    bool glowing = false;

private:
    std::shared_ptr<SlotSpecification> _specification;
    bool _defunct = false;
};

// What both bodies' stand-ins answer from their slots, and what they were
// asked.
template <typename Body> class StandInSlotsBody : public fw::Component, public Body {
public:
    void Initialise(SituationController&) override { ++initialised; }
    void DoReset() override { ++resets; }
    RecipeSlots GetAllSlots() const override;
    AspectsDictionary GetAspectsFromSlottedCards(bool includeElementAspects) const override;
    ElementStacks GetStacksInSlots() const override;
    void ShowDestinationsForStack(const IElementStack* stack, bool show) override;
    void SetSlotConsumptions() override { ++consumptionMarks; }

    std::vector<fw::Ref<StandInSlot>> slots;
    int initialised = 0;
    int resets = 0;
    int consumptionMarks = 0;
};

// The starting body: one slot per specification given, in a row.
class StandInStartingSlots : public StandInSlotsBody<IStartingSlots> {
public:
    void AddSlot(std::shared_ptr<SlotSpecification> specification);
    void ArrangeSlots() override { ++arranged; }
    void SetGridNumPerRow() override { ++regrids; }
    void RemoveAnyChildSlotsWithEmptyParent(Context) override { ++childSlotSweeps; }

    int arranged = 0;
    int regrids = 0;
    int childSlotSweeps = 0;
};

// The ongoing body: the recipe's first slot when it has one, and the
// countdown as text.
class StandInOngoingSlots : public StandInSlotsBody<IOngoingSlots> {
public:
    void DoReset() override;
    void SetupSlot(const Recipe& recipe) override;
    void ShowDeckEffects(const OrderedMap<int>&) override {}
    void UpdateTime(float duration, float timeRemaining, EndingFlavour) override;
    void ShowStoredAspects(const ElementStacks& stacks) override {
        storedShown = static_cast<int>(stacks.size());
    }
    std::shared_ptr<IRecipeSlot> GetUnfilledGreedySlot() const override { return nullptr; }
    void SetSlotToPos() override {}

    fw::Ref<fw::Text> countdown;
    float duration = -1;
    float timeRemaining = -1;
    int storedShown = 0;
};

} // namespace kestal::test
