/*
 * Runs the game on an offscreen backend and plays the user's part: it steps frames, queues pointer
 * and key events, and reads back objects, places and pixels. A gesture first resolves its spots to
 * screen points, then pushes events and steps frames so that the app handles them. The last
 * position of each pointer is remembered; moves start from it and a plain release happens there.
 * Trouble is reported as a test failure, not thrown. The app, event system, display and camera are
 * static, so only one driver can be in use at a time.
 */
#include "tests/support/SceneDriver.h"

#include "framework/App.h"
#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/Scene.h"
#include "framework/Time.h"
#include "framework/World.h"
#include "framework/backend/HeadlessBackend.h"
#include "framework/gfx/Camera.h"
#include "framework/gfx/FrameCapture.h"
#include "framework/ui/EventSystem.h"
#include "framework/ui/UiRect.h"
#include "tests/support/ArtefactFolder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kestal::test {

namespace {

using fw::InputEvent;
using fw::InputEventType;
using fw::Vec2;

constexpr const char* ShiftKey = "Left Shift";
// The mouse has one position whatever button is held.
constexpr int MousePosition = -1;
// Well inside the toolkit's double-click time.
constexpr double TapGapSeconds = 0.05;

// Searches depth first, so an object's whole subtree is looked through before its next sibling.
// Objects waiting to be destroyed are skipped together with their children, so a replacement of
// the same name is found instead.
fw::GameObject* FindNamed(const std::vector<std::shared_ptr<fw::GameObject>>& objects,
                          std::string_view name) {
    for (const auto& object : objects) {
        if (object->IsPendingDestroy()) {
            continue;
        }
        if (object->Name() == name) {
            return object.get();
        }
        if (fw::GameObject* found = FindNamed(object->Children(), name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

// A fixed point comes first, then a name, then a held object, and the offset is added to whichever
// is used. A name is looked up anew at each call, so a spot can be written down before its object
// exists. When nothing can be pointed at, the test fails here and the caller gets nullopt.
std::optional<Vec2> SceneDriver::Spot::Resolve(const SceneDriver& driver) const {
    if (_point) {
        return *_point + _offset;
    }
    const fw::GameObject* object = _name.empty() ? _object.Get() : driver.Find(_name);
    if (object == nullptr) {
        ADD_FAILURE() << "No object " << (_name.empty() ? "(gone)" : "\"" + _name + "\"") << " to point at";
        return std::nullopt;
    }
    const std::optional<Vec2> centre = driver.ScreenPoint(*object);
    if (!centre) {
        ADD_FAILURE() << "\"" << object->Name() << "\" has no place on screen";
        return std::nullopt;
    }
    return *centre + _offset;
}

SceneDriver::SceneDriver() : SceneDriver(Options{}) {}

SceneDriver::SceneDriver(Options options) : _options(options) {
    // Clears what an earlier driver or test left in the static parts before a new backend starts;
    // the event system is installed only once the backend and display are there.
    fw::EventSystem::ResetForTests();
    fw::App::ResetForTests();
    fw::Display::ResetForTests();
    fw::Camera::SetMain(nullptr);
    StartBackend();
    fw::EventSystem::Install();
}

SceneDriver::~SceneDriver() {
    // The painter's textures belong to the backend's renderer: they go first.
    fw::EventSystem::ResetForTests();
    fw::App::ResetForTests();
    _backend.reset();
    fw::Display::ResetForTests();
    fw::Camera::SetMain(nullptr);
}

void SceneDriver::StartBackend() {
    _backend = std::make_unique<fw::HeadlessBackend>(_options.screen.width, _options.screen.height);
    if (!_backend->Ok()) {
        ADD_FAILURE() << "No offscreen renderer: " << SDL_GetError();
    }
    fw::Display::SetScreen(_options.screen.width, _options.screen.height, _options.dpi);
    // This relies on Main giving a camera even though the constructor has just set the main camera
    // to null.
    fw::Camera::Main()->SetPixelSize(_options.screen.width, _options.screen.height);
    // Frames are drawn only when asked (Step).
    fw::App::SetRenderer(nullptr);
}

void SceneDriver::Step(double seconds, bool draw) {
    using Drawing = Options::Drawing;
    // The draw argument marks a frame worth drawing and counts only in the LastFrameOfEachRun
    // mode. EveryFrame ignores it, and OnlyForPictures never draws here. The renderer is set on
    // each step because the step before may have chosen differently.
    const bool drawn =
        _options.drawing == Drawing::EveryFrame || (draw && _options.drawing == Drawing::LastFrameOfEachRun);
    fw::App::SetRenderer(drawn ? _backend->Renderer() : nullptr);
    _backend->Step(seconds);
}

void SceneDriver::Frame() {
    Step(_options.frameSeconds, true);
}

void SceneDriver::Frames(int count) {
    Frames(count, _options.frameSeconds);
}

void SceneDriver::Frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) {
        // Only the last frame of the run is marked for drawing: with a count of 3, the third.
        Step(seconds, i + 1 == count);
    }
}

void SceneDriver::AdvanceGameTime(double seconds) {
    // Game time advances by float deltas; a remainder below this is reached.
    constexpr double reached = 1e-6;
    const double target = fw::Time::Now() + seconds;
    // What is left is read from the clock again each round, not counted down, so rounding errors
    // do not add up. The scale is read again too, as a frame may have changed it.
    for (double left = seconds; left > reached; left = target - fw::Time::Now()) {
        const double scale = fw::Time::Scale();
        if (scale <= 0.0) {
            ADD_FAILURE() << "Game time stands still (time scale 0) with " << left << " s to go";
            return;
        }
        // The step is chosen in game time and divided by the scale to get real time. With 0.02 s
        // frames at scale 2, a full step covers 0.04 s of game time and runs as 0.02 s; with only
        // 0.01 s left it runs as 0.005 s. The limits keep a step from passing the target or the
        // clock's largest delta.
        const double gameStep = std::min({_options.frameSeconds * scale, left, double(fw::Time::MaxDelta)});
        Step(gameStep / scale, left - gameStep <= reached);
    }
}

// The first name is looked for at any depth in the loaded scenes, and each further name is then
// passed to FindChild: "A/B/C" finds A, then B from A, then C from B. Only the first A found is
// tried, so the result is null if that one has no B, even when another A has.
fw::GameObject* SceneDriver::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    fw::GameObject* object = nullptr;
    for (const auto& scene : fw::World::LoadedScenes()) {
        if ((object = FindNamed(scene->Roots(), path.substr(0, slash))) != nullptr) {
            break;
        }
    }
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    while (object != nullptr && !path.empty()) {
        const std::size_t next = path.find('/');
        object = object->FindChild(path.substr(0, next));
        path = next == std::string_view::npos ? std::string_view() : path.substr(next + 1);
    }
    return object;
}

std::optional<fw::Rect> SceneDriver::ScreenRect(const fw::GameObject& object) const {
    const fw::UiRect* rect = object.Get<fw::UiRect>();
    if (rect == nullptr || rect->RootCanvas() == nullptr) {
        return std::nullopt;
    }
    // The bounds start inside out so that the first corner sets both. Taking in the corners one by
    // one gives the upright box around a rectangle that is turned.
    Vec2 low{1e30f, 1e30f};
    Vec2 high{-1e30f, -1e30f};
    for (const fw::Vec3& corner : rect->WorldCorners()) {
        const Vec2 screen = rect->WorldToScreen(corner);
        low = {std::min(low.x, screen.x), std::min(low.y, screen.y)};
        high = {std::max(high.x, screen.x), std::max(high.y, screen.y)};
    }
    return fw::Rect::MinMax(low, high);
}

std::optional<Vec2> SceneDriver::ScreenPoint(const fw::GameObject& object) const {
    const fw::UiRect* rect = object.Get<fw::UiRect>();
    if (rect == nullptr || rect->RootCanvas() == nullptr) {
        return std::nullopt;
    }
    // The rectangle's own centre is used, because the object's origin lies elsewhere when its
    // pivot is not in the middle.
    const Vec2 centre = rect->GetRect().Center();
    return rect->WorldToScreen(rect->LocalToWorld().TransformPoint({centre.x, centre.y, 0.0f}));
}

fw::GameObject* SceneDriver::ObjectAt(const Spot& spot) const {
    const std::optional<Vec2> point = spot.Resolve(*this);
    if (!point) {
        return nullptr;
    }
    const std::vector<fw::UiHit> hits = fw::EventSystem::RaycastAll(*point);
    return hits.empty() ? nullptr : hits.front().object;
}

Vec2& SceneDriver::PositionOf(Pointer pointer) {
    // The mouse buttons share one entry, while each finger has its own under its id.
    return _positions[pointer.touch ? pointer.id : MousePosition];
}

void SceneDriver::PointerEvent(InputEventType type, Pointer pointer, Vec2 at) {
    PositionOf(pointer) = at;
    const float x = at.x;
    // Screen points count y up from the bottom and input events count it down from the top: on a
    // screen 720 high, a point at y 100 is sent as 620.
    const float y = static_cast<float>(_options.screen.height) - at.y;
    InputEvent event = InputEvent::PointerMove(pointer.id, x, y, pointer.touch);
    if (!pointer.touch) {
        // The desktop backend reports the mouse's motion as the left
        // button's pointer, before any button goes down or up.
        fw::App::PushEvent(InputEvent::PointerMove(-1, x, y));
        // For a mouse move the event just pushed is all there is; going on would send a second
        // move under the button's id.
        if (type == InputEventType::PointerMove) {
            return;
        }
    }
    // The event was built as a move to fill in the pointer and position; here it becomes the down,
    // up or cancel that was asked for.
    event.type = type;
    fw::App::PushEvent(event);
}

void SceneDriver::Press(const Spot& at, Pointer pointer) {
    const std::optional<Vec2> point = at.Resolve(*this);
    if (!point) {
        return;
    }
    // The key goes down before the pointer, so shift is already held when the press is handled.
    if (pointer.shift) {
        fw::App::PushEvent(InputEvent::Key(InputEventType::KeyDown, ShiftKey));
    }
    PointerEvent(InputEventType::PointerDown, pointer, *point);
    Frame();
}

void SceneDriver::MoveTo(const Spot& to, Pointer pointer, int steps) {
    const std::optional<Vec2> end = to.Resolve(*this);
    if (!end) {
        return;
    }
    // Copied on purpose: PointerEvent overwrites the stored position at each step, and the
    // interpolation needs a start that stays put.
    const Vec2 start = PositionOf(pointer);
    // The start itself is not sent again: four steps from x 0 to 100 go to 25, 50, 75 and 100.
    // With no steps nothing is sent and no frame runs.
    for (int step = 1; step <= steps; ++step) {
        PointerEvent(InputEventType::PointerMove, pointer,
                     Vec2::Lerp(start, *end, float(step) / float(steps)));
        Step(_options.frameSeconds, step == steps);
    }
}

void SceneDriver::Release(Pointer pointer) {
    ReleaseAt(PositionOf(pointer), pointer);
}

void SceneDriver::ReleaseAt(const Spot& at, Pointer pointer) {
    const std::optional<Vec2> point = at.Resolve(*this);
    if (!point) {
        return;
    }
    PointerEvent(InputEventType::PointerUp, pointer, *point);
    if (pointer.shift) {
        // Held through the release frame, as a hand lets go of the key after
        // the button.
        Step(_options.frameSeconds, false);
        fw::App::PushEvent(InputEvent::Key(InputEventType::KeyUp, ShiftKey));
    }
    Frame();
}

void SceneDriver::Tap(const Spot& at, Pointer pointer) {
    // Resolved once for both halves, so the release lands where the press did even if the press
    // moved or destroyed the object.
    const std::optional<Vec2> point = at.Resolve(*this);
    if (!point) {
        return;
    }
    Press(*point, pointer);
    ReleaseAt(*point, pointer);
}

void SceneDriver::DoubleTap(const Spot& at, Pointer pointer) {
    const std::optional<Vec2> point = at.Resolve(*this);
    if (!point) {
        return;
    }
    Tap(*point, pointer);
    // The gap is one undrawn step; the frames of the first tap come on top of it in the time
    // between the two presses.
    Step(TapGapSeconds, false);
    Tap(*point, pointer);
}

void SceneDriver::DragAndHold(const Spot& from, const Spot& to, Pointer pointer, int steps) {
    const std::optional<Vec2> start = from.Resolve(*this);
    const std::optional<Vec2> end = to.Resolve(*this);
    if (!start || !end) {
        return;
    }
    const float length = (*end - *start).Magnitude();
    // A movement this short would not begin a drag, so the test fails before anything is pressed.
    if (length < DragThreshold()) {
        ADD_FAILURE() << "A drag of " << length << " px stays inside the drag threshold of "
                      << DragThreshold() << " px";
        return;
    }
    Press(*start, pointer);
    // At least one move is made, or the pointer would stay at the start.
    MoveTo(*end, pointer, std::max(steps, 1));
}

void SceneDriver::Drag(const Spot& from, const Spot& to, Pointer pointer, int steps) {
    DragAndHold(from, to, pointer, steps);
    Release(pointer);
}

void SceneDriver::Cancel(Pointer pointer) {
    PointerEvent(InputEventType::PointerCancel, pointer, PositionOf(pointer));
    // The key comes up in the same frame as the cancel, without the extra frame that ReleaseAt
    // puts between them.
    if (pointer.shift) {
        fw::App::PushEvent(InputEvent::Key(InputEventType::KeyUp, ShiftKey));
    }
    Frame();
}

void SceneDriver::SendToBackground() {
    fw::App::PushEvent(InputEvent::Of(InputEventType::WillEnterBackground));
    Frame();
}

void SceneDriver::BringToForeground() {
    fw::App::PushEvent(InputEvent::Of(InputEventType::DidEnterForeground));
    Frame();
}

void SceneDriver::Pinch(const Spot& centre, float fromDistance, float toDistance, int steps,
                        int firstFinger) {
    const std::optional<Vec2> middle = centre.Resolve(*this);
    if (!middle) {
        return;
    }
    // The second finger takes the next id, so that one must not be in use by another touch.
    const Pointer fingers[] = {Pointer::Finger(firstFinger), Pointer::Finger(firstFinger + 1)};
    const auto place = [&](InputEventType type, float distance) {
        // The fingers lie level on either side of the middle: a distance of 200 puts them 100 px
        // to its left and right.
        PointerEvent(type, fingers[0], *middle - Vec2{distance / 2.0f, 0.0f});
        PointerEvent(type, fingers[1], *middle + Vec2{distance / 2.0f, 0.0f});
    };
    place(InputEventType::PointerDown, fromDistance);
    Step(_options.frameSeconds, false);
    for (int step = 1; step <= steps; ++step) {
        // From 100 to 200 in four steps the distance goes 125, 150, 175, 200. Both fingers move
        // before the frame is stepped, so the app gets the two moves together.
        place(InputEventType::PointerMove,
              fromDistance + (toDistance - fromDistance) * float(step) / float(steps));
        Step(_options.frameSeconds, false);
    }
    place(InputEventType::PointerUp, toDistance);
    Frame();
}

void SceneDriver::PressKey(const std::string& key) {
    fw::App::PushEvent(InputEvent::Key(InputEventType::KeyDown, key));
    Frame();
}

void SceneDriver::ReleaseKey(const std::string& key) {
    fw::App::PushEvent(InputEvent::Key(InputEventType::KeyUp, key));
    Frame();
}

std::filesystem::path SceneDriver::SavePicture(std::string_view name) {
    // Step draws nothing in this mode, so a frame has to be drawn for the picture. In the other
    // modes the picture shows the last frame that was drawn.
    if (_options.drawing == Options::Drawing::OnlyForPictures) {
        // A frame that takes no time draws what the last one left.
        fw::App::SetRenderer(_backend->Renderer());
        _backend->Step(0.0);
    }
    // The screen size is part of the file name, so pictures of one name on different screens do
    // not overwrite each other: "menu" at 1280 by 720 is saved as menu-1280x720.png.
    const std::filesystem::path file =
        ArtefactFolder() / (std::string(name) + "-" + std::to_string(_options.screen.width) + "x" +
                            std::to_string(_options.screen.height) + ".png");
    if (!_backend->SavePng(file)) {
        ADD_FAILURE() << "Could not save " << file;
    }
    return file;
}

fw::Colour SceneDriver::Pixel(int x, int y) const {
    // Reads what was drawn last, so with OnlyForPictures a picture has to be saved first for the
    // pixel to be up to date.
    return fw::FrameCapture::PixelAt(_backend->Renderer(), x, y);
}

void SceneDriver::Resize(ScreenSize screen) {
    // Stored first, because StartBackend takes the size from the options.
    _options.screen = screen;
    // The old renderer lives until a frame of the new one has replaced the
    // painter that holds its textures.
    std::unique_ptr<fw::HeadlessBackend> old = std::move(_backend);
    StartBackend();
    InputEvent resized = InputEvent::Of(InputEventType::WindowResized);
    resized.width = screen.width;
    resized.height = screen.height;
    fw::App::PushEvent(resized);
    Frame();
}

float SceneDriver::DragThreshold() const {
    return fw::EventSystem::DragThreshold();
}

} // namespace kestal::test
