#pragma once

#include "content/model/EndingFlavour.h"
#include "content/model/IVerb.h"
#include "content/model/SlotSpecification.h"
#include "seams/IElementStack.h"
#include "seams/TokenGlowColor.h"
#include "seams/Vector.h"
#include "seams/ViewTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace kestal {

// The verb token of one situation, as its rules drive it.
class ISituationAnchor {
public:
    virtual ~ISituationAnchor() = default;

    virtual std::string EntityId() const = 0;
    virtual kestal::SituationController* SituationController() const = 0;
    virtual std::string SaveLocationInfo() const = 0;
    virtual void SetSaveLocationInfo(std::string location) = 0;
    virtual bool IsTransient() const = 0;
    virtual bool EditorIsActive() const = 0;
    virtual void DisplayAsOpen() = 0;
    virtual void DisplayAsClosed() = 0;
    virtual void Initialise(std::shared_ptr<IVerb> verb, kestal::SituationController& controller,
                            Heart& heart) = 0;
    // None or one slot: the running recipe's ongoing slot.
    virtual void DisplayMiniSlot(const std::vector<std::shared_ptr<SlotSpecification>>& ongoingSlots) = 0;
    virtual void DisplayTimeRemaining(float duration, float timeRemaining,
                                      EndingFlavour signalEndingFlavour) = 0;
    virtual void DisplayStackInMiniSlot(const std::vector<std::shared_ptr<IElementStack>>& stacks) = 0;
    virtual void DisplayComplete() = 0;
    // False when it was already retired.
    virtual bool Retire() = 0;
    // -1 hides the count.
    virtual void SetCompletionCount(int newCount) = 0;
    virtual void SetGlowColor(TokenGlowColor kind) = 0;
    virtual void ShowGlow(bool glowState, bool instant) = 0;
    virtual void SetEditorActive(bool active) = 0;
    virtual std::shared_ptr<SlotSpecification> GetPrimarySlotSpecificationForVerb() const = 0;
    virtual void DisplayBaseIcon(const IVerb& verb) = 0;
    virtual void DisplayOverrideIcon(const std::string& icon) = 0;
    // Where a card flying into the ongoing slot lands, in the table's space.
    virtual TablePosition3 OngoingSlotPosition() const = 0;

    // The token as the scene sees it, for what the rules place at the token
    // (image burns, the map visit). Null for a token that is no scene object.
    virtual DraggableToken* AsDraggableToken() { return nullptr; }
    virtual fw::GameObject* SceneObject() { return nullptr; }
};

} // namespace kestal
