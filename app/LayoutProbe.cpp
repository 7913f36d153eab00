/*
 * Turns the live object tree into a text file again and again while the game runs. The constructor
 * hooks the end of frame, and when the frame count is a multiple of six, Write walks the loaded
 * scenes from their roots. WriteObject builds each path on the way down and picks the objects that
 * get a line; WriteRect works out their pixels.
 */
#include "app/LayoutProbe.h"

#include "framework/App.h"
#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/Scene.h"
#include "framework/Time.h"
#include "framework/World.h"
#include "framework/ui/Selectable.h"
#include "framework/ui/UiRect.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <system_error>

namespace kestal {

namespace {

// Often enough for a script that waits on it, rarely enough to cost nothing.
constexpr std::uint64_t FramesBetweenWrites = 6;

bool IsTableThing(std::string_view name) {
    return name.starts_with("Card_") || name.starts_with("Verb_") || name.starts_with("Window_");
}

void WriteRect(std::ostream& out, const std::string& path, const fw::UiRect& rect, bool on) {
    // The bounds start inside out, so the first corner replaces both. A rotated rect gives the
    // upright box around it.
    fw::Vec2 low{1e30f, 1e30f};
    fw::Vec2 high{-1e30f, -1e30f};
    for (const fw::Vec3& corner : rect.WorldCorners()) {
        const fw::Vec2 screen = rect.WorldToScreen(corner);
        low = {std::min(low.x, screen.x), std::min(low.y, screen.y)};
        high = {std::max(high.x, screen.x), std::max(high.y, screen.y)};
    }
    // Screen points count from the lower left; windows from the top left.
    const float height = static_cast<float>(fw::Display::ScreenHeight());
    char numbers[96];
    // On a screen 720 high, corners from y 100 to 200 give the centre 720 - 150 = 570.
    std::snprintf(numbers, sizeof numbers, " %.0f %.0f %.0f %.0f ", (low.x + high.x) / 2,
                  height - (low.y + high.y) / 2, high.x - low.x, high.y - low.y);
    out << path << numbers << (on ? "on" : "off") << '\n';
}

void WriteObject(std::ostream& out, const fw::GameObject& object, const std::string& parentPath) {
    // Leaves out the whole subtree, not just this object.
    if (!object.IsActiveInHierarchy())
        return;
    const std::string path = parentPath.empty() ? object.Name() : parentPath + "/" + object.Name();
    const fw::UiRect* rect = object.Get<fw::UiRect>();
    if (rect != nullptr && rect->RootCanvas() != nullptr) {
        // The control test comes first, so a card that is also a control gets one line, with its
        // own state.
        if (const fw::Selectable* control = object.Get<fw::Selectable>())
            WriteRect(out, path, *rect, control->IsInteractable());
        else if (IsTableThing(object.Name()))
            WriteRect(out, path, *rect, true);
    }
    for (const auto& child : object.Children())
        WriteObject(out, *child, path);
}

} // namespace

LayoutProbe::LayoutProbe(std::filesystem::path file) : _file(std::move(file)) {
    _endOfFrame = fw::App::EndOfFrame().Connect([this] {
        if (fw::Time::FrameCount() % FramesBetweenWrites == 0)
            Write();
    });
}

void LayoutProbe::Write() const {
    std::filesystem::path partial = _file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::trunc);
        out << "scenes";
        for (const auto& scene : fw::World::LoadedScenes())
            out << ' ' << scene->Name();
        out << '\n';
        for (const auto& scene : fw::World::LoadedScenes())
            for (const auto& root : scene->Roots())
                WriteObject(out, *root, "");
        // A stream that has failed by now leaves the previous file in place.
        if (!out)
            return;
    }
    // The block above has closed the stream, so its buffered text is written out before the
    // rename. The error code keeps a failed rename from throwing, and a later write tries again.
    std::error_code ignored;
    std::filesystem::rename(partial, _file, ignored);
}

} // namespace kestal
