#pragma once

#include "content/compendium/ICompendium.h"
#include "engine/ElementStack.h"

#include <memory>
#include <optional>
#include <vector>

namespace kestal::test {

class FakeTokenContainer;

// A card stack without a view: the rules' own stack (aspects, mutations,
// quantity, decay) with a container that stands in for the table, splitting
// into it, turning face up and down at once, and recording the effect it was
// retired with. Its element comes into play against the Character registered
// in the Registry, if any.
class FakeElementStack : public ElementStack {
public:
    FakeElementStack(std::shared_ptr<const ICompendium> compendium, FakeTokenContainer* container);

    // The container's part, "_", and a new id on every read.
    std::string SaveLocationInfo() const override;
    void SetSaveLocationInfo(std::string location) override { _saveLocationInfo = std::move(location); }
    bool Defunct() const override { return _defunct; }
    std::optional<TablePosition2> LastTablePos() const override { return _lastTablePos; }
    void SetLastTablePos(std::optional<TablePosition2> position) override { _lastTablePos = position; }
    // Throws std::runtime_error for an element the compendium lacks.
    void Populate(const std::string& elementId, int quantity, std::shared_ptr<Source> source) override;
    // Null when n >= Quantity; the new stack joins this stack's container.
    std::shared_ptr<IElementStack> SplitAllButNCardsToNewStack(int cardsToKeep, Context context) override;
    bool AllowsIncomingMerge() const override { return !_defunct; }
    bool AllowsOutgoingMerge() const override { return !_defunct; }
    bool Retire(CardVFX vfx) override;
    bool CanAnimate() const override { return false; }
    void StartArtAnimation() override {}
    void FlipToFaceUp(bool instant) override { Flip(true, instant); }
    void FlipToFaceDown(bool instant) override { Flip(false, instant); }
    void Flip(bool state, bool) override { SetFace(state); }
    void ShowGlow(bool, bool) override {}
    void HideNewStar(bool, bool) override {}

    // Test observations.
    FakeTokenContainer* TokenContainer() const { return _container; }
    void SetTokenContainer(FakeTokenContainer* container) { _container = container; }
    // The effect of the retirement, once retired.
    std::optional<CardVFX> RetiredWith() const { return _retiredWith; }

protected:
    void ChangeInto(const std::string& elementId) override;

private:
    std::shared_ptr<const ICompendium> _compendium;
    FakeTokenContainer* _container;
    std::optional<TablePosition2> _lastTablePos;
    bool _defunct = false;
    std::string _saveLocationInfo;
    std::optional<CardVFX> _retiredWith;
};

} // namespace kestal::test
