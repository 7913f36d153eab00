#pragma once

namespace kestal {

// The map door a recipe opens.
enum class PortalEffect {
    None = 0,
    Grove = 10,
    NorthDoor = 20,
    EastDoor = 30,
    SouthDoor = 40,
    WestDoor = 50,
    HighGate = 60,
};

} // namespace kestal
