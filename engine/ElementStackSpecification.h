#pragma once

#include "content/util/OrderedMap.h"
#include "seams/Vector.h"

#include <optional>
#include <string>

namespace kestal {

// Everything a saved card stack needs to be made again in a container. Depth
// (the number of "_" in the location) lets slot cards be restored parents
// first, since a parent's card is what opens its child slots.
class ElementStackSpecification {
public:
    ElementStackSpecification(std::string elementId, int elementQuantity, std::string locationInfo,
                              OrderedMap<int> mutations, OrderedMap<std::string> illuminations,
                              float lifetimeRemaining, bool markedForConsumption,
                              TablePosition2 lastTablePos);

    std::string ElementId;
    int ElementQuantity;
    std::string LocationInfo;
    OrderedMap<int> Mutations;
    OrderedMap<std::string> Illuminations;
    int Depth;
    float LifetimeRemaining;
    bool MarkedForConsumption;
    TablePosition2 LastTablePos;
};

} // namespace kestal
