#pragma once

#include <cstddef>
#include <vector>

namespace kestal {

// Where the fast reader gave up on a text, so that the exact reader can
// carry on from there instead of reading the regular part before it again.
// Everything before the stop read without a warning, so the exact reader
// would have found nothing there either; what it must still account for is
// how many visits that part would have cost it, so that a text's budget
// runs out at the same place either way.
struct JsonHandover {
    // How the exact reader's visits up to a point differ from one a byte.
    // The bracket walk passes over the byte after each backslash. The read
    // passes over closing brackets and the bytes of an escape after its
    // backslash, and visits the first byte of each unquoted word twice:
    // readSkipped is what it passes over less what it visits twice.
    struct Tally {
        std::size_t walkSkipped = 0;
        std::ptrdiff_t readSkipped = 0;
    };

    // A map or list the stop lies in, outermost first, and the tally as its
    // opening bracket was read.
    struct Level {
        std::size_t open = 0;
        Tally tally;
    };

    std::vector<Level> levels;
    // Where the innermost level carries on: after its opening bracket, or
    // after a value, where a comma or the closing bracket is due.
    std::size_t resumeAt = 0;
    bool afterValue = false;
    Tally tally;

    bool Empty() const { return levels.empty(); }
};

} // namespace kestal
