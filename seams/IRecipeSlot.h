#pragma once

#include "content/model/Context.h"
#include "content/model/SlotMatchForAspects.h"
#include "content/model/SlotSpecification.h"
#include "seams/IElementStack.h"
#include "seams/ViewTypes.h"

#include <memory>
#include <string>

namespace kestal {

// One slot of a situation window.
class IRecipeSlot {
public:
    virtual ~IRecipeSlot() = default;

    // Null when the slot is empty.
    virtual std::shared_ptr<IElementStack> GetElementStackInSlot() const = 0;
    virtual DraggableToken* GetTokenInSlot() const = 0;
    virtual SlotMatchForAspects GetSlotMatchForStack(const IElementStack& stack) const = 0;
    virtual std::shared_ptr<SlotSpecification> GoverningSlotSpecification() const = 0;
    virtual void SetGoverningSlotSpecification(std::shared_ptr<SlotSpecification> specification) = 0;
    virtual void AcceptStack(std::shared_ptr<IElementStack> stack, Context context) = 0;
    virtual std::string AnimationTag() const = 0;
    virtual void SetAnimationTag(std::string tag) = 0;
    // The slot whose card opened this child slot; null for a top-level slot.
    virtual std::shared_ptr<IRecipeSlot> ParentSlot() const = 0;
    virtual void SetParentSlot(std::shared_ptr<IRecipeSlot> parent) = 0;
    virtual std::string SaveLocationInfoPath() const = 0;
    virtual bool Defunct() const = 0;
    virtual void SetDefunct(bool defunct) = 0;
    virtual bool Retire() = 0;
    virtual bool IsPrimarySlot() const = 0;
    // A card is flying into the slot: nothing else is sent there meanwhile.
    virtual bool IsBeingAnimatedInto() const { return _beingAnimatedInto; }
    virtual void SetBeingAnimatedInto(bool flying) { _beingAnimatedInto = flying; }

private:
    bool _beingAnimatedInto = false;
};

} // namespace kestal
