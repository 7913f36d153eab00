#pragma once

#include "content/model/VersionNumber.h"
#include "content/services/VerbosityLevel.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kestal {

// Static helpers every subsystem uses: levelled logging with the on-screen ring
// of the last messages, save paths, time strings, grid snapping and paths.
class KestalUtility {
public:
    static constexpr int ScreenLogSize = 40;

    // Dropped when the current verbosity is below verbosityNeeded. Otherwise kept
    // in the on-screen ring and written through the platform log, prefixed with
    // verbosityNeeded '>' and a blank (no prefix for 0). messageLevel 0 is
    // information, 1 a warning, anything else an error.
    static void Log(std::string_view message, int messageLevel, int verbosityNeeded = 0);
    static void Log(std::string_view message, int messageLevel, VerbosityLevel verbosityNeeded);

    static int CurrentVerbosity();
    static void SetCurrentVerbosity(int verbosity);

    // The ring from the oldest entry to the newest (ScreenLogSize entries, empty
    // slots ""), or empty before the first stored message.
    static std::vector<std::string> ScreenLog();
    static void ToggleLog();
    static bool ScreenLogVisible();
    // While the log is shown and holds a message: one full-width label per
    // row of the ring, for this frame's immediate-mode pass. Messages carry
    // content text, so they are shown as plain text, never as markup.
    static void DrawLog();
    // Top edge of on-screen log row r (0 at the top): the block of rows ends 60
    // units above the bottom of the screen, y growing downwards.
    static float ScreenLogRowTop(int row, float screenHeight);
    static constexpr float ScreenLogRowHeight = 20;

    // persistent folder + "/save" + ("_" + index unless 0) + ".txt".
    static std::string GetGameSaveLocation(int index);

    // The running build's version, as the platform reports it.
    static kestal::VersionNumber VersionNumber();

    // seconds as "0.0" with the culture's separator, between the fixed-width
    // prefix and the seconds suffix of the string table.
    static std::string MakeTimeString(float seconds);
    // Refetches the three time-string texts now.
    static void UpdateTimeString();
    // The next time string fetches the texts of the new culture.
    static void OnLanguageChanged();

    // The table's grid step; 0 or less switches snapping off.
    static float GridSnapSize();
    static void SetGridSnapSize(float size);
    // Rounds x and y to the grid (cards 120 x 180 per step, verb tokens 90 x 130),
    // halves to even; z is unchanged.
    template <typename Vector3> static Vector3 SnapToGrid(Vector3 v, bool card) {
        if (GridSnapSize() <= 0)
            return v;
        v.x = SnapCoordinate(v.x, GridSnapSize() * (card ? 120.0f : 90.0f));
        v.y = SnapCoordinate(v.y, GridSnapSize() * (card ? 180.0f : 130.0f));
        return v;
    }
    static float SnapCoordinate(float value, float step);

    static std::string JoinPaths(std::initializer_list<std::string_view> parts);

    static bool AchievementsActive();
    static void SetAchievementsActive(bool active);
    static bool TolvenEdition();
    static void SetTolvenEdition(bool edition);

    static void ResetForTests();
};

} // namespace kestal
