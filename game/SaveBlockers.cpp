#include "game/SaveBlockers.h"

#include <algorithm>

namespace kestal {

std::array<int, 4>& SaveBlockers::Counts() {
    static std::array<int, 4> counts{};
    return counts;
}

void SaveBlockers::Request(NonSaveableType type, bool forbidSaves) {
    int& count = Counts()[static_cast<std::size_t>(type)];
    // A withdrawal without its request (after a flush, say) must not leave
    // the count below nothing, or the next request would not block.
    count = forbidSaves ? count + 1 : std::max(0, count - 1);
}

void SaveBlockers::Flush() {
    Counts().fill(0);
}

void SaveBlockers::Clear(NonSaveableType type) {
    Counts()[static_cast<std::size_t>(type)] = 0;
}

bool SaveBlockers::IsBlocked(NonSaveableType type) {
    return Counts()[static_cast<std::size_t>(type)] > 0;
}

bool SaveBlockers::AnyBlocked() {
    const auto& counts = Counts();
    return std::any_of(counts.begin(), counts.end(), [](int count) { return count > 0; });
}

} // namespace kestal
