#pragma once

#include "tabletop/containers/AbstractTokenContainer.h"

namespace kestal {

// Where a running recipe keeps the cards it holds: the starting cards once
// it starts and the cards its effects make. It is never shown; the window
// shows its cards as small frames instead.
class SituationStorage : public AbstractTokenContainer {
public:
    static constexpr const char* SaveLocation = "slot_storage";

    void Initialise() override { CreateStacksManager(ElementStacksManager::STORAGE); }
    // Face down, as the recipe holds it.
    void DisplayHere(std::shared_ptr<IElementStack> stack, Context context, bool allowUpdate) override;
    using AbstractTokenContainer::DisplayHere;
    std::string GetSaveLocationInfoForDraggable(DraggableToken&) override { return SaveLocation; }
};

} // namespace kestal
