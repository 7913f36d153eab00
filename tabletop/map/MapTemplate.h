#pragma once

#include "content/model/PortalEffect.h"
#include "framework/gfx/Colour.h"
#include "framework/gfx/Vec2.h"

namespace kestal {

namespace fw {
class GameObject;
} // namespace fw

class MapAnimation;
class MapController;
class MapTokenContainer;
class TabletopBackground;

// The map of our scene, built in code on the table's canvas beneath its
// drag layer (so a card carried over the map shows above it): a dark
// ground that fades in ("Map/Ground"), and the map's table
// ("Map/Tokens") with its six doors, each in its own colour and named on a
// plaque at its foot, with its three card places in the middle of the map.
class MapTemplate {
public:
    static constexpr fw::Vec2 MapSize{1240.0f, 720.0f};
    static constexpr fw::Vec2 DoorSize{150.0f, 200.0f};
    static constexpr fw::Vec2 LabelSize{230.0f, 54.0f};
    static constexpr fw::Colour Ground = fw::Colour::FromBytes(16, 22, 34);

    struct Built {
        MapController* controller = nullptr;
        MapTokenContainer* container = nullptr;
        MapAnimation* animation = nullptr;
        TabletopBackground* ground = nullptr;
    };
    // Under the table built from the table template; initialised, shut.
    static Built Build(fw::GameObject& table);
    // Built shut but not yet initialised: the game scene initialises the
    // map once its run's services (the stacks catalogue) are registered.
    static Built Construct(fw::GameObject& table);
    static void Initialise(const Built& map);
};

} // namespace kestal
