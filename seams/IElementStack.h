/*
 * Gives the rules one way to read and change a card stack without knowing the class behind it.
 * Quantity, mutations, illuminations, lifetime and consumption mark are all changed through
 * setters here, which is also how a saved card gets its state back after a container has
 * provisioned it. Stacks are passed around as shared pointers, so a change made through one holder
 * is seen by the others.
 */
#pragma once

#include "content/model/AspectsDictionary.h"
#include "content/model/Context.h"
#include "content/model/IlluminateLibrarian.h"
#include "content/model/MorphDetails.h"
#include "content/model/SlotSpecification.h"
#include "content/model/Source.h"
#include "content/util/OrderedMap.h"
#include "seams/CardVFX.h"
#include "seams/Vector.h"
#include "seams/ViewTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestal {

// One card stack, on the table or in a slot. A stack whose quantity drops to 0
// or below is retired.
class IElementStack {
public:
    virtual ~IElementStack() = default;

    virtual std::string EntityId() const = 0;
    virtual std::string SaveLocationInfo() const = 0;
    virtual void SetSaveLocationInfo(std::string location) = 0;
    virtual int Quantity() const = 0;
    virtual bool Defunct() const = 0;
    virtual bool MarkedForConsumption() const = 0;
    virtual void SetMarkedForConsumption(bool marked) = 0;
    virtual bool Decays() const = 0;
    // Empty when there is no last position to give, so test it before reading the coordinates.
    virtual std::optional<TablePosition2> LastTablePos() const = 0;
    virtual void SetLastTablePos(std::optional<TablePosition2> position) = 0;
    virtual AspectsDictionary GetAspects(bool includingSelf = true) const = 0;
    // Returned by value: editing the map leaves the stack as it was, and a change has to go
    // through SetMutation.
    virtual OrderedMap<int> GetCurrentMutations() const = 0;
    // Restoring a saved card passes additive as false, because the saved level is the full value
    // and not a step from the present one.
    virtual void SetMutation(const std::string& aspectId, int value, bool additive) = 0;
    virtual OrderedMap<std::vector<MorphDetails>> GetXTriggers() const = 0;
    // The change is relative, while SetQuantity takes the new total: a stack of 3 changed by -3
    // comes to 0 and is retired.
    virtual void ModifyQuantity(int change, Context context) = 0;
    virtual void SetQuantity(int quantity, Context context) = 0;
    virtual void Populate(const std::string& elementId, int quantity, std::shared_ptr<Source> source) = 0;
    virtual void SetStackManager(IElementStacksManager* manager) = 0;
    virtual std::vector<std::shared_ptr<SlotSpecification>>
    GetChildSlotSpecificationsForVerb(const std::string& verb) const = 0;
    virtual bool HasChildSlotsForVerb(const std::string& verb) const = 0;
    virtual std::shared_ptr<IElementStack> SplitAllButNCardsToNewStack(int cardsToKeep, Context context) = 0;
    virtual bool AllowsIncomingMerge() const = 0;
    virtual bool AllowsOutgoingMerge() const = 0;
    virtual bool Retire(CardVFX vfx) = 0;
    virtual void Decay(float interval) = 0;
    virtual bool IsFront() const = 0;
    virtual bool CanAnimate() const = 0;
    virtual void StartArtAnimation() = 0;
    virtual void FlipToFaceUp(bool instant) = 0;
    virtual void FlipToFaceDown(bool instant) = 0;
    virtual void Flip(bool state, bool instant) = 0;
    virtual void ShowGlow(bool glowState, bool instant) = 0;
    virtual void HideNewStar(bool destroy, bool instant) = 0;
    virtual std::shared_ptr<Source> StackSource() const = 0;
    virtual void SetStackSource(std::shared_ptr<Source> source) = 0;
    virtual float LifetimeRemaining() const = 0;
    // When a card is restored this is called only with a value above 0.
    virtual void SetLifetimeRemaining(float seconds) = 0;
    // The type is written with its namespace because inside this class the plain name means the
    // method.
    virtual const kestal::IlluminateLibrarian& IlluminateLibrarian() const = 0;
    virtual kestal::IlluminateLibrarian& IlluminateLibrarian() = 0;
    virtual void SetIlluminateLibrarian(kestal::IlluminateLibrarian librarian) = 0;
    virtual bool Unique() const = 0;
    virtual std::optional<std::string> UniquenessGroup() const = 0;
    virtual std::string Icon() const = 0;
    virtual OrderedMap<std::string> GetCurrentIlluminations() const = 0;
};

} // namespace kestal
