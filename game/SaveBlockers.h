#pragma once

#include "seams/ITabletopManager.h"

#include <array>

namespace kestal {

// The work in progress that forbids saving, kept for the whole process (it
// outlives a game scene). Each kind counts its requests: two greedy cards
// may fly at once, and the first to land must not let saving resume while
// the second is still in the air. A kind is clear when every request for it
// has been withdrawn.
class SaveBlockers {
public:
    static void Request(NonSaveableType type, bool forbidSaves);
    // Every kind cleared, as leaving the map of doors does.
    static void Flush();
    static void Clear(NonSaveableType type);
    static bool IsBlocked(NonSaveableType type);
    static bool AnyBlocked();
    static void ResetForTests() { Flush(); }

private:
    static std::array<int, 4>& Counts();
};

} // namespace kestal
