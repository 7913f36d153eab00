#pragma once

#include "content/compendium/ICompendium.h"
#include "seams/IElementStack.h"

#include <memory>
#include <optional>
#include <vector>

namespace kestal::test {

class FakeTokenContainer;

// A card stack without a view, behaving as the card token does for the
// rules: aspects with the own element scaled by quantity, mutations, decay
// (burning or turning into its decay target), splitting, face up and down,
// retirement with a recorded effect, and the deck bookkeeping of a card that
// comes into play (through the Character registered in the Registry, if any).
class FakeElementStack : public IElementStack {
public:
    FakeElementStack(std::shared_ptr<const ICompendium> compendium, FakeTokenContainer* container);

    std::string EntityId() const override;
    // The container's part, "_", and a new id on every read.
    std::string SaveLocationInfo() const override;
    void SetSaveLocationInfo(std::string location) override { _saveLocationInfo = std::move(location); }
    int Quantity() const override { return _quantity; }
    bool Defunct() const override { return _defunct; }
    bool MarkedForConsumption() const override { return _markedForConsumption; }
    void SetMarkedForConsumption(bool marked) override { _markedForConsumption = marked; }
    bool Decays() const override;
    std::optional<TablePosition2> LastTablePos() const override { return _lastTablePos; }
    void SetLastTablePos(std::optional<TablePosition2> position) override { _lastTablePos = position; }
    AspectsDictionary GetAspects(bool includingSelf = true) const override;
    OrderedMap<int> GetCurrentMutations() const override { return _mutations; }
    void SetMutation(const std::string& aspectId, int value, bool additive) override;
    OrderedMap<std::vector<MorphDetails>> GetXTriggers() const override;
    void ModifyQuantity(int change, Context context) override;
    void SetQuantity(int quantity, Context context) override;
    // Throws std::runtime_error for an element the compendium lacks.
    void Populate(const std::string& elementId, int quantity, std::shared_ptr<Source> source) override;
    void SetStackManager(IElementStacksManager* manager) override;
    std::vector<std::shared_ptr<SlotSpecification>>
    GetChildSlotSpecificationsForVerb(const std::string& verb) const override;
    bool HasChildSlotsForVerb(const std::string& verb) const override;
    // Null when n >= Quantity; the new stack joins this stack's container.
    std::shared_ptr<IElementStack> SplitAllButNCardsToNewStack(int cardsToKeep, Context context) override;
    bool AllowsIncomingMerge() const override { return !_defunct; }
    bool AllowsOutgoingMerge() const override { return !_defunct; }
    bool Retire(CardVFX vfx) override;
    void Decay(float interval) override;
    bool IsFront() const override { return _isFront; }
    bool CanAnimate() const override { return false; }
    void StartArtAnimation() override {}
    void FlipToFaceUp(bool instant) override { Flip(true, instant); }
    void FlipToFaceDown(bool instant) override { Flip(false, instant); }
    void Flip(bool state, bool instant) override;
    void ShowGlow(bool, bool) override {}
    void HideNewStar(bool, bool) override {}
    std::shared_ptr<Source> StackSource() const override { return _stackSource; }
    void SetStackSource(std::shared_ptr<Source> source) override { _stackSource = std::move(source); }
    float LifetimeRemaining() const override { return _lifetimeRemaining; }
    void SetLifetimeRemaining(float seconds) override { _lifetimeRemaining = seconds; }
    const kestal::IlluminateLibrarian& IlluminateLibrarian() const override { return _illuminations; }
    kestal::IlluminateLibrarian& IlluminateLibrarian() override { return _illuminations; }
    void SetIlluminateLibrarian(kestal::IlluminateLibrarian librarian) override {
        _illuminations = std::move(librarian);
    }
    bool Unique() const override;
    std::optional<std::string> UniquenessGroup() const override;
    std::string Icon() const override;
    OrderedMap<std::string> GetCurrentIlluminations() const override {
        return _illuminations.GetCurrentIlluminations();
    }

    // Test observations.
    const std::shared_ptr<Element>& GetElement() const { return _element; }
    IElementStacksManager* CurrentStacksManager() const { return _stacksManager; }
    FakeTokenContainer* TokenContainer() const { return _container; }
    void SetTokenContainer(FakeTokenContainer* container) { _container = container; }
    // The effect of the retirement, once retired.
    std::optional<CardVFX> RetiredWith() const { return _retiredWith; }
    // The chronicler's flag: this card has been seen on the table.
    bool PlacementAlreadyChronicled = false;

private:
    void ChangeTo(const std::string& elementId);

    std::shared_ptr<const ICompendium> _compendium;
    FakeTokenContainer* _container;
    IElementStacksManager* _stacksManager = nullptr;
    std::shared_ptr<Element> _element;
    int _quantity = 0;
    OrderedMap<int> _mutations;
    kestal::IlluminateLibrarian _illuminations;
    float _lifetimeRemaining = 0;
    bool _markedForConsumption = false;
    std::optional<TablePosition2> _lastTablePos;
    bool _isFront = true;
    bool _defunct = false;
    std::shared_ptr<Source> _stackSource = Source::Existing();
    std::string _saveLocationInfo;
    std::optional<CardVFX> _retiredWith;
};

} // namespace kestal::test
