#pragma once

#include "framework/InputEvent.h"
#include "framework/Ref.h"
#include "framework/gfx/Colour.h"
#include "framework/gfx/Rect.h"
#include "framework/gfx/Vec2.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestal::fw {
class GameObject;
class HeadlessBackend;
} // namespace kestal::fw

namespace kestal::test {

// Plays a scene the way a player would, for scene tests: the game's own frame
// loop on the headless backend with a manual clock, input pushed as the
// desktop and phone backends send it, objects found by name and touched at
// their place on screen, and pictures of the states that matter kept for a
// person to look at.
//
//     test::SceneDriver driver({.screen = test::SceneDriver::Phone20x9});
//     BuildTable();
//     driver.Drag("Card_ash", "Verb_work", test::SceneDriver::Pointer::Finger());
//     driver.AdvanceGameTime(10.0);
//     driver.SavePicture("table-after-work");
//
// Screen points are pixels from the lower-left corner, y up, as pointer
// events and layout rectangles have them. A run of frames (Frames, a drag's
// moves, game time) draws only its last frame, the only one a picture or a
// pixel can show, unless every frame is asked for; a long run that looks at
// the screen only now and then draws only for its pictures (drawing is most
// of a headless frame's cost and changes nothing the game does). Constructing a driver
// resets the frame services and installs the canvas toolkit; destroying it
// resets them again.
class SceneDriver {
public:
    struct ScreenSize {
        int width = 1280;
        int height = 720;
    };
    // The landscape shapes every view is checked at: a 16:9 screen and a
    // tall phone held sideways.
    static constexpr ScreenSize Wide16x9{1280, 720};
    static constexpr ScreenSize Phone20x9{1600, 720};
    static std::vector<ScreenSize> PhoneScreens() { return {Wide16x9, Phone20x9}; }

    struct Options {
        ScreenSize screen = Wide16x9;
        // Dots per inch; the toolkit's drag threshold follows it.
        float dpi = 96.0f;
        double frameSeconds = 1.0 / 60.0;
        enum class Drawing { LastFrameOfEachRun, EveryFrame, OnlyForPictures };
        Drawing drawing = Drawing::LastFrameOfEachRun;
    };

    // A pointer as the backends report it: the mouse by its button (it has
    // one position whatever button is held, and moves as the left button,
    // as the desktop backend sends it) or a finger by its id. With shift,
    // the Shift key is held from the press until after the release.
    struct Pointer {
        bool touch = false;
        int id = -1;
        bool shift = false;

        static constexpr Pointer LeftMouse() { return {false, -1, false}; }
        static constexpr Pointer RightMouse() { return {false, -2, false}; }
        static constexpr Pointer Finger(int id = 0) { return {true, id, false}; }
        constexpr Pointer WithShift() const { return {touch, id, true}; }
    };

    // Where a gesture happens: a screen point, or the centre of a named
    // object's rectangle looked up when the gesture starts, moved by an
    // offset in pixels.
    class Spot {
    public:
        Spot(fw::Vec2 screen) : _point(screen) {}
        Spot(const char* name) : _name(name) {}
        Spot(std::string name) : _name(std::move(name)) {}
        Spot(fw::GameObject* object) : _object(object) {}

        Spot Offset(fw::Vec2 by) const {
            Spot moved = *this;
            moved._offset += by;
            return moved;
        }
        // The screen point; nothing (and a test failure) when the object is
        // missing or has no rectangle.
        std::optional<fw::Vec2> Resolve(const SceneDriver& driver) const;

    private:
        std::optional<fw::Vec2> _point;
        std::string _name;
        fw::Ref<fw::GameObject> _object;
        fw::Vec2 _offset;
    };

    SceneDriver();
    explicit SceneDriver(Options options);
    ~SceneDriver();
    SceneDriver(const SceneDriver&) = delete;
    SceneDriver& operator=(const SceneDriver&) = delete;

    // Frames of the standard length, or of another one.
    void Frame();
    void Frames(int count);
    void Frames(int count, double seconds);
    // Frames of the standard length until exactly this much game time has
    // passed, the last one shortened to fit; fails the test when game time
    // stands still.
    void AdvanceGameTime(double seconds);

    // The first live object of that name in any loaded scene, switched off
    // ones included; "Window_x/Slots/Slot 0" walks down by child names.
    fw::GameObject* Find(std::string_view path) const;
    fw::GameObject* Card(std::string_view elementId) const { return Find("Card_" + std::string(elementId)); }
    fw::GameObject* Verb(std::string_view verbId) const { return Find("Verb_" + std::string(verbId)); }
    fw::GameObject* Window(std::string_view verbId) const { return Find("Window_" + std::string(verbId)); }
    // An object's rectangle on screen, through its canvas and that canvas's
    // camera (the bounds of its corners when it is turned).
    std::optional<fw::Rect> ScreenRect(const fw::GameObject& object) const;
    std::optional<fw::Vec2> ScreenPoint(const fw::GameObject& object) const;
    // What the pointer would hit there, topmost first.
    fw::GameObject* ObjectAt(const Spot& spot) const;

    // One frame each: press, move (in steps, a frame per step), release
    // where the pointer is or at a spot.
    void Press(const Spot& at, Pointer pointer = Pointer::LeftMouse());
    void MoveTo(const Spot& to, Pointer pointer = Pointer::LeftMouse(), int steps = 1);
    void Release(Pointer pointer = Pointer::LeftMouse());
    void ReleaseAt(const Spot& at, Pointer pointer = Pointer::LeftMouse());
    void Tap(const Spot& at, Pointer pointer = Pointer::LeftMouse());
    // Two taps well inside the toolkit's double-click time.
    void DoubleTap(const Spot& at, Pointer pointer = Pointer::LeftMouse());
    // Press, then moves to the end in even steps, then release there. A
    // drag shorter than the toolkit's drag threshold fails the test (that
    // is a tap; use Press, MoveTo and Release for a deliberate wobble).
    void Drag(const Spot& from, const Spot& to, Pointer pointer = Pointer::LeftMouse(), int steps = 8);
    // The same, still held at the end, for looking at the held state.
    void DragAndHold(const Spot& from, const Spot& to, Pointer pointer = Pointer::LeftMouse(), int steps = 8);
    // The system takes a held pointer away where it is (a cancelled touch).
    void Cancel(Pointer pointer = Pointer::Finger());
    // The app is sent away and brought back, one frame each.
    void SendToBackground();
    void BringToForeground();
    // Two fingers (ids firstFinger and the next) either side of a spot,
    // from one distance apart to another in steps, then lifted.
    void Pinch(const Spot& centre, float fromDistance, float toDistance, int steps = 10, int firstFinger = 0);
    // A key (by its SDL name: "Left Shift", "Escape") goes down or up; one
    // frame each.
    void PressKey(const std::string& key);
    void ReleaseKey(const std::string& key);

    // The last frame drawn, saved as "<name>-<width>x<height>.png" in the
    // artefact folder; the path, or a test failure.
    std::filesystem::path SavePicture(std::string_view name);
    // A pixel of the last frame drawn (y up).
    fw::Colour Pixel(int x, int y) const;
    ScreenSize Screen() const { return _options.screen; }
    // A new offscreen screen of that size, as a window resized to it.
    void Resize(ScreenSize screen);
    float DragThreshold() const;

private:
    // Runs one frame of the given real length with the events queued for it.
    void Step(double seconds, bool draw);
    // Queues what the backend would send for a pointer event there.
    void PointerEvent(fw::InputEventType type, Pointer pointer, fw::Vec2 at);
    // Where the mouse is, or the finger with that id.
    fw::Vec2& PositionOf(Pointer pointer);
    void StartBackend();

    Options _options;
    std::unique_ptr<fw::HeadlessBackend> _backend;
    std::map<int, fw::Vec2> _positions;
};

} // namespace kestal::test
