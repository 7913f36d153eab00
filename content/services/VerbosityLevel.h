#pragma once

namespace kestal {

// The usual thresholds a log message may need; messages needing more than the
// current verbosity are dropped.
enum class VerbosityLevel : int { Essential = 1, SystemChatter = 8, Trivia = 10 };

} // namespace kestal
