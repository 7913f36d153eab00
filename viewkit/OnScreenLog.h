#pragma once

namespace kestal {

// Draws the game log's ring of last messages over the screen while it is
// switched on (GameLog::ToggleScreenLog): one full-width row per message,
// the oldest at the top, the block ending 60 units above the bottom edge.
// The game scene draws it in each of its interface passes.
class OnScreenLog {
public:
    static constexpr float RowHeight = 20;

    // For this frame's immediate-mode pass; nothing until the log holds a
    // message. Messages carry content text, so they are shown as plain
    // text, never as markup.
    static void DrawLog();
    // Top edge of row r (0 at the top), y growing downwards.
    static float RowTop(int row, float screenHeight);
};

} // namespace kestal
