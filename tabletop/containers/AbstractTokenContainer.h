#pragma once

#include "engine/ElementStackSpecification.h"
#include "engine/ElementStacksManager.h"
#include "framework/Component.h"
#include "framework/GameObject.h"
#include "seams/ITokenContainer.h"

#include <memory>
#include <string>

namespace kestal {

// A place in the scene that holds card tokens (the table, a slot, results,
// storage, the map, limbo) with its own stacks model. By default it lets
// nothing be dragged or merged, shows a token at its own origin and never
// moves aside for a dropped token, so a card dropped on a card here goes back.
//
// The stacks model is made by Initialise, which the scene calls once the
// stacks catalogue is registered.
class AbstractTokenContainer : public fw::Component, public ITokenContainer {
public:
    bool AllowDrag() const override { return false; }
    bool AllowStackMerge() const override { return false; }
    virtual void Initialise() = 0;
    // Throws std::logic_error before Initialise.
    ElementStacksManager& GetElementStacksManager() override;

    // A new card here, made from the card template and populated, placed by
    // the locator when there is one; not yet accepted by the stacks model
    // (the caller does that).
    std::shared_ptr<IElementStack> ProvisionElementStack(const std::string& elementId, int quantity,
                                                         std::shared_ptr<Source> stackSource,
                                                         const std::string& locatorId) override;
    // A saved card made again here, as every container restores one.
    std::shared_ptr<IElementStack>
    ReprovisionExistingElementStack(const ElementStackSpecification& specification,
                                    std::shared_ptr<Source> stackSource, const std::string& locatorId);

    void DisplayHere(std::shared_ptr<IElementStack> stack, Context context, bool allowUpdate) override;
    // A child at the origin, unturned, at unit scale.
    void DisplayHere(DraggableToken& token, Context context, bool allowUpdate) override;
    void HandleEvents(DraggableToken&) override {}
    void TryMoveAsideFor(ElementStackToken&, DraggableToken&, bool& incumbentMoved) override {
        incumbentMoved = false;
    }
    void TryMoveAsideFor(SituationToken&, DraggableToken&, bool& incumbentMoved) override {
        incumbentMoved = false;
    }
    void SignalStackAdded(ElementStackToken&, Context) override {}
    void SignalStackRemoved(ElementStackToken&, Context) override {}

protected:
    // The object the tokens shown here become children of: the container's
    // own, unless it keeps them in a part of itself (a slot holds its card
    // in a part scaled to the slot).
    virtual fw::GameObject& TokenHolder() const { return Owner(); }
    void CreateStacksManager(std::string name);
    bool HasStacksManager() const { return _elementStacksManager != nullptr; }
    // Leaves the stacks catalogue, so no manager outlives its container there.
    void OnDestroy() override;

    std::unique_ptr<ElementStacksManager> _elementStacksManager;
};

} // namespace kestal
