/*
 * Paints the log's messages as immediate-mode labels, so nothing is kept between calls: the rows
 * and the screen size are read anew each time, and a change of window size moves the block at
 * once.
 */
#include "viewkit/OnScreenLog.h"

#include "framework/Display.h"
#include "framework/GameLog.h"
#include "framework/gfx/ImmediateLabels.h"

#include <string>
#include <vector>

namespace kestal {

namespace {

constexpr float BottomMargin = 60;
constexpr float FontSize = 14;

} // namespace

void OnScreenLog::DrawLog() {
    if (!fw::GameLog::ScreenLogVisible())
        return;
    const std::vector<std::string> rows = fw::GameLog::ScreenLog();
    const auto width = static_cast<float>(fw::Display::ScreenWidth());
    const auto height = static_cast<float>(fw::Display::ScreenHeight());
    for (std::size_t row = 0; row < rows.size(); ++row)
        fw::ImmediateLabels::Label({0, RowTop(static_cast<int>(row), height), width, RowHeight}, rows[row],
                                   fw::Colour::White(), FontSize, false);
}

// Room for ScreenLogSize rows is set aside however few there are, so row 0 keeps its place as the
// log fills. On a screen 1080 high the last possible row starts at 1000 and ends at 1020.
float OnScreenLog::RowTop(int row, float screenHeight) {
    return screenHeight - BottomMargin - fw::GameLog::ScreenLogSize * RowHeight +
           RowHeight * static_cast<float>(row);
}

} // namespace kestal
