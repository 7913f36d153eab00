/*
 * Builds the saved form of a card stack, taking over the strings and maps passed in and deriving
 * the nesting depth from the location text.
 */
#include "engine/ElementStackSpecification.h"

#include <algorithm>

namespace kestal {

// Depth reads the member LocationInfo, since the parameter is already moved from; LocationInfo
// must stay declared before Depth. "a_b_c" gives 2.
ElementStackSpecification::ElementStackSpecification(std::string elementId, int elementQuantity,
                                                     std::string locationInfo, OrderedMap<int> mutations,
                                                     OrderedMap<std::string> illuminations,
                                                     float lifetimeRemaining, bool markedForConsumption,
                                                     TablePosition2 lastTablePos)
    : ElementId(std::move(elementId)), ElementQuantity(elementQuantity),
      LocationInfo(std::move(locationInfo)), Mutations(std::move(mutations)),
      Illuminations(std::move(illuminations)),
      Depth(static_cast<int>(std::count(LocationInfo.begin(), LocationInfo.end(), '_'))),
      LifetimeRemaining(lifetimeRemaining), MarkedForConsumption(markedForConsumption),
      LastTablePos(lastTablePos) {}

} // namespace kestal
