#pragma once

namespace kestal::fw {

// How serious a logged message is. The numbers are the levels the game's
// content and messages speak of (above 1 is a problem).
enum class MessageLevel : int { Info = 0, Warning = 1, Error = 2 };

} // namespace kestal::fw
