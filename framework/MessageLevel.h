#pragma once

namespace kestal::fw {

// How serious a game log message is: information, a warning or an error.
enum class MessageLevel : int { Info = 0, Warning = 1, Error = 2 };

} // namespace kestal::fw
