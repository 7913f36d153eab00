#pragma once

#include "tabletop/containers/AbstractTokenContainer.h"

namespace kestal {

// Where a running recipe keeps the cards it holds: the starting cards once
// it starts and the cards its effects make. It is never shown; the window
// shows its cards as small frames instead.
class SituationStorage : public AbstractTokenContainer {
public:
    static constexpr const char* SaveLocation = "slot_storage";

    // Once: the cards a new situation brings are stored before its window's
    // own set-up, which initialises the storage again.
    void Initialise() override {
        if (!HasStacksManager())
            CreateStacksManager(ElementStacksManager::STORAGE);
    }
    // The saved place of a stored card names the storage, not a place on the
    // table, so it is not applied.
    std::shared_ptr<IElementStack> ProvisionElementStack(const std::string& elementId, int quantity,
                                                         std::shared_ptr<Source> stackSource,
                                                         const std::string& locatorId) override;
    // Face down, as the recipe holds it.
    void DisplayHere(std::shared_ptr<IElementStack> stack, Context context, bool allowUpdate) override;
    using AbstractTokenContainer::DisplayHere;
    std::string GetSaveLocationInfoForDraggable(DraggableToken&) override { return SaveLocation; }
};

} // namespace kestal
