#pragma once

#include <string_view>

namespace kestal {

// Keeps the player from zooming the table while a panel covers it. Each
// panel (the help, the settings) holds the lock under its own name while it
// is open, so one closing never frees the zoom while another is still open;
// the table's camera leaves its pinch and wheel zoom alone while the lock is
// held.
class TableZoomLock {
public:
    static void Hold(std::string_view holder);
    static void Release(std::string_view holder);
    static bool IsHeld();
    static bool IsHeldBy(std::string_view holder);

    static void ResetForTests();
};

} // namespace kestal
