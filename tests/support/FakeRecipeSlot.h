#pragma once

#include "seams/IRecipeSlot.h"
#include "tests/support/FakeTokenContainer.h"

#include <functional>
#include <memory>

namespace kestal::test {

// A one-card slot without a view: a "slot" container with a specification,
// a parent slot and a save path. onStackChanged runs after it takes a card.
class FakeRecipeSlot : public IRecipeSlot {
public:
    FakeRecipeSlot(std::shared_ptr<const ICompendium> compendium,
                   std::shared_ptr<SlotSpecification> specification, std::string saveLocationInfoPath,
                   bool isPrimary = false);

    std::shared_ptr<IElementStack> GetElementStackInSlot() const override;
    DraggableToken* GetTokenInSlot() const override { return nullptr; }
    SlotMatchForAspects GetSlotMatchForStack(const IElementStack& stack) const override;
    std::shared_ptr<SlotSpecification> GoverningSlotSpecification() const override { return _specification; }
    void SetGoverningSlotSpecification(std::shared_ptr<SlotSpecification> specification) override {
        _specification = std::move(specification);
    }
    void AcceptStack(std::shared_ptr<IElementStack> stack, Context context) override;
    std::string AnimationTag() const override { return _animationTag; }
    void SetAnimationTag(std::string tag) override { _animationTag = std::move(tag); }
    std::shared_ptr<IRecipeSlot> ParentSlot() const override { return _parent.lock(); }
    void SetParentSlot(std::shared_ptr<IRecipeSlot> parent) override { _parent = parent; }
    std::string SaveLocationInfoPath() const override { return _saveLocationInfoPath; }
    bool Defunct() const override { return _defunct; }
    void SetDefunct(bool defunct) override { _defunct = defunct; }
    // False the second time.
    bool Retire() override;
    bool IsPrimarySlot() const override { return _isPrimary; }

    // Marks the card for consumption when the slot consumes its card.
    void ApplyConsumption();
    FakeTokenContainer& Container() { return _container; }
    std::function<void()> onStackChanged;

private:
    FakeTokenContainer _container;
    std::shared_ptr<SlotSpecification> _specification;
    std::string _saveLocationInfoPath;
    bool _isPrimary;
    std::weak_ptr<IRecipeSlot> _parent;
    std::string _animationTag;
    bool _defunct = false;
};

} // namespace kestal::test
