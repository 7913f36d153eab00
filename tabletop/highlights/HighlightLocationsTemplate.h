#pragma once

#include "framework/gfx/Vec2.h"

#include <string>
#include <vector>

namespace kestal {

namespace fw {
class GameObject;
} // namespace fw

class HighlightLocationsController;

// The marked places of our table cloth, built in code: each a glow, a
// plaque with the place's name and the picture of the card that lives
// there, laid on the cloth beneath the cards.
class HighlightLocationsTemplate {
public:
    struct Place {
        std::string interactingElementId;
        std::string presentElementId;
        // Centre on the table.
        fw::Vec2 at;
    };
    static const std::vector<Place>& Places();
    static constexpr fw::Vec2 PlaceSize{320.0f, 220.0f};

    // The controller with every place as a child of the table's cloth (the
    // table template's "TableLevel/Background"); names come from the
    // content, in the current culture.
    static HighlightLocationsController& Build(fw::GameObject& cloth);
    // Names each place from the content now registered, in the current
    // culture (a scene built before its content was read names them again).
    static void NamePlaces(HighlightLocationsController& places);
};

} // namespace kestal
