#pragma once

namespace kestal::fw {

// The usual thresholds a game log message may need; messages needing more
// than the current verbosity are dropped.
enum class VerbosityLevel : int { Essential = 1, SystemChatter = 8, Trivia = 10 };

} // namespace kestal::fw
