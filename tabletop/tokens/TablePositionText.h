#pragma once

#include "framework/gfx/Vec2.h"

#include <string>
#include <string_view>

namespace kestal {

// A place on the table as a save location writes it: "x_y" in the table's
// own coordinates, each number in the shortest text that reads back to the
// same float, whatever the device's locale.
std::string TablePositionText(fw::Vec2 position);

// The place a save location names: its first two "_"-separated parts as
// numbers, later parts (the token's unique id) ignored. Text that does not
// hold two finite numbers gives (0, 0), with a warning naming it, so a
// damaged save never stops a load.
fw::Vec2 ParseTablePosition(std::string_view location);

} // namespace kestal
