#pragma once

namespace kestal {

// How fast game time passes while the heart beats.
enum class GameSpeed { Normal = 0, Fast = 1 };

} // namespace kestal
