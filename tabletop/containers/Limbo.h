#pragma once

#include "content/services/ServiceName.h"
#include "tabletop/containers/AbstractTokenContainer.h"

namespace kestal {

// Where cards belong for a moment when they belong nowhere else: a new card
// takes limbo's stacks model until a container accepts it. Nothing is
// dragged or merged here.
class Limbo : public AbstractTokenContainer {
public:
    void Initialise() override { CreateStacksManager(ElementStacksManager::LIMBO); }
    std::string GetSaveLocationInfoForDraggable(DraggableToken&) override { return "limbo"; }
};

KESTAL_SERVICE_NAME(Limbo)

} // namespace kestal
