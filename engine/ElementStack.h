#pragma once

#include "content/compendium/ICompendium.h"
#include "content/compendium/IGameEntityStorage.h"
#include "engine/IElementStacksManager.h"
#include "seams/IElementStack.h"

#include <memory>
#include <optional>
#include <string>

namespace kestal {

// A card stack as the rules see it, whatever shows it: its element, quantity,
// mutations, illuminations, lifetime, consumption mark and face, and the
// rules that change them (the uniqueness cap, retiring at zero, aspects with
// the own element counted by quantity, decaying into the decay target or
// burning). The card on the table and the headless card of the rules tests
// both build on it; each adds where the card is and how it is seen.
class ElementStack : public IElementStack {
public:
    std::string EntityId() const override;
    virtual std::string Label() const;
    // 0 once the stack is defunct.
    int Quantity() const override;
    bool MarkedForConsumption() const override { return _markedForConsumption; }
    void SetMarkedForConsumption(bool marked) override { _markedForConsumption = marked; }
    bool Decays() const override;
    // Cached: rebuilt only after the quantity (with self) or a mutation
    // (both) changed. Only the own element's entry grows with the quantity.
    AspectsDictionary GetAspects(bool includingSelf = true) const override;
    OrderedMap<int> GetCurrentMutations() const override { return _currentMutations; }
    // A level that comes to 0 removes the mutation; adding 0 adds nothing.
    void SetMutation(const std::string& aspectId, int value, bool additive) override;
    OrderedMap<std::vector<MorphDetails>> GetXTriggers() const override;
    void ModifyQuantity(int change, Context context) override;
    // At 0 or less the stack retires (lit away by a purge, burnt otherwise);
    // a unique card, or one of a uniqueness group, never counts more than 1.
    void SetQuantity(int quantity, Context context) override;
    // Leaves the previous manager, if any.
    void SetStackManager(IElementStacksManager* manager) override;
    std::vector<std::shared_ptr<SlotSpecification>>
    GetChildSlotSpecificationsForVerb(const std::string& verb) const override;
    bool HasChildSlotsForVerb(const std::string& verb) const override;
    // A lifetime runs down by the interval; a negative interval forces the
    // end at once, even for a card that never decays. A face-down card turns
    // up first.
    void Decay(float interval) override;
    bool IsFront() const override { return _isFront; }
    std::shared_ptr<Source> StackSource() const override { return _stackSource; }
    void SetStackSource(std::shared_ptr<Source> source) override { _stackSource = std::move(source); }
    float LifetimeRemaining() const override { return _lifetimeRemaining; }
    void SetLifetimeRemaining(float seconds) override { _lifetimeRemaining = seconds; }
    const kestal::IlluminateLibrarian& IlluminateLibrarian() const override { return _illuminateLibrarian; }
    kestal::IlluminateLibrarian& IlluminateLibrarian() override { return _illuminateLibrarian; }
    void SetIlluminateLibrarian(kestal::IlluminateLibrarian librarian) override {
        _illuminateLibrarian = std::move(librarian);
    }
    bool Unique() const override;
    std::optional<std::string> UniquenessGroup() const override;
    std::string Icon() const override;
    OrderedMap<std::string> GetCurrentIlluminations() const override {
        return _illuminateLibrarian.GetCurrentIlluminations();
    }

    const std::shared_ptr<Element>& GetElement() const { return _element; }
    IElementStacksManager* CurrentStacksManager() const { return _currentStacksManager; }
    // The element id, "?", and the mutations with a level as "id=level"
    // joined by "&" in ascending order of aspect id: cards alike in this
    // text are alike for grouping.
    std::string EntityWithMutationsId() const;
    // The same element with equivalent mutations, read in place: the
    // table's stacking asks this of every pair of cards it tries.
    bool SameElementAndMutationsAs(const ElementStack& other) const;
    // How far the lifetime has run, 0..1; a card without a lifetime has run
    // its whole course.
    float DecayFraction() const;
    // The chronicler's flag: this card has been seen on the table.
    bool PlacementAlreadyChronicled = false;

protected:
    // The element, or a logged "Trying to create nonexistent element!" and a
    // std::runtime_error with that text for an id the content lacks.
    static std::shared_ptr<Element> FindElement(const ICompendium& compendium, const std::string& elementId);
    // Takes the element as the stack's own, with a full lifetime, no mark
    // and no chronicle yet, and keeps the run's decks from dealing a unique
    // card (or any of its uniqueness group) again while it is in play.
    void SetUpElement(std::shared_ptr<Element> element, std::shared_ptr<Source> source,
                      IGameEntityStorage* decks);
    // The face without any turning to show: a fresh card turned up is an
    // existing one from then on.
    void SetFace(bool front);
    void MarkAspectsDirty();

    // The quantity changed and the stack stays: show the new count.
    virtual void DisplayQuantity() {}
    // Decay does nothing to a card in flight into a slot.
    virtual bool IsFlyingIntoSlot() const { return false; }
    // The lifetime has run out (or the end was forced): the decay target
    // takes the card's place, or it burns.
    virtual void Expire();
    virtual void ChangeInto(const std::string& elementId) = 0;
    // After each decay step that was not skipped.
    virtual void DecayStepDone(float interval) { (void)interval; }

private:
    std::shared_ptr<Element> _element;
    int _quantity = 0;
    OrderedMap<int> _currentMutations;
    kestal::IlluminateLibrarian _illuminateLibrarian;
    float _lifetimeRemaining = 0;
    bool _markedForConsumption = false;
    bool _isFront = true;
    std::shared_ptr<Source> _stackSource = Source::Existing();
    IElementStacksManager* _currentStacksManager = nullptr;
    mutable AspectsDictionary _aspectsDictionaryInc;
    mutable AspectsDictionary _aspectsDictionaryExc;
    mutable bool _aspectsDirtyInc = true;
    mutable bool _aspectsDirtyExc = true;
};

} // namespace kestal
