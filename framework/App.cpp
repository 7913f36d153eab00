/*
 * Runs the program one frame at a time over a single state object: queued input, the pointer
 * dispatcher, the frame signals, the renderer and the clear colour. RunFrame hands the queued
 * events to Input, then drives World, TaskHost and Scenes in a fixed order before it draws. The
 * setters only store what later frames use. A frame without a renderer still runs all its logic.
 */
#include "framework/App.h"

#include "framework/Application.h"
#include "framework/Blueprints.h"
#include "framework/Display.h"
#include "framework/Input.h"
#include "framework/Scenes.h"
#include "framework/StoredSettings.h"
#include "framework/Task.h"
#include "framework/Time.h"
#include "framework/World.h"

#include <SDL.h>

namespace kestal::fw {

namespace {

struct AppState {
    std::vector<InputEvent> pendingEvents;
    App::PointerDispatcher pointerDispatcher;
    Signal<> endOfFrame;
    Signal<SDL_Renderer*> render;
    Signal<SDL_Renderer*> immediateGui;
    SDL_Renderer* renderer = nullptr;
    Colour clearColour = Colour::FromBytes(20, 26, 31);
};

AppState& State() {
    static AppState state;
    return state;
}

void HandleSystemEvents(const std::vector<InputEvent>& events) {
    for (const auto& event : events) {
        switch (event.type) {
        case InputEventType::Quit:
            Application::Quit();
            break;
        case InputEventType::WillEnterBackground:
            // The app may be killed in the background without another word.
            StoredSettings::Save();
            World::BroadcastAppPause(true);
            break;
        case InputEventType::DidEnterForeground:
            World::BroadcastAppPause(false);
            break;
        case InputEventType::WindowResized:
            // Only the size changes; the current DPI is read back and passed on as it was.
            Display::SetScreen(event.width, event.height, Display::Dpi());
            break;
        default:
            break;
        }
    }
}

void RenderFrame() {
    auto& state = State();
    SDL_Renderer* renderer = state.renderer;
    if (renderer != nullptr) {
        const auto& colour = state.clearColour;
        SDL_SetRenderDrawColor(renderer, Colour::ToByte(colour.r), Colour::ToByte(colour.g),
                               Colour::ToByte(colour.b), Colour::ToByte(colour.a));
        SDL_RenderClear(renderer);
        state.render.Emit(renderer);
    }
    // Runs even with no renderer, so OnImmediateGui callbacks still happen in frames that are not
    // drawn.
    World::RunImmediateGui();
    if (renderer != nullptr)
        state.immediateGui.Emit(renderer);
}

} // namespace

void App::RunFrame(double realDelta) {
    auto& state = State();
    Time::Advance(realDelta);

    // Taking the queue first means that an event pushed while this frame runs waits for the next
    // one. The clear gives the moved-from vector a known empty state.
    auto events = std::move(state.pendingEvents);
    state.pendingEvents.clear();
    Input::BeginFrame(events);
    // Handled before any component callback of the frame's later phases, so updates already see a
    // new screen size or a quit request.
    HandleSystemEvents(Input::Events());

    World::RunPendingStarts();
    if (state.pointerDispatcher)
        state.pointerDispatcher(Input::Events());
    World::RunUpdates();
    TaskHost::ResumeAllHosts();
    World::FireTimers();
    World::RunLateUpdates();

    state.endOfFrame.Emit();
    // Comes after the EndOfFrame handlers, which can therefore still reach objects waiting to be
    // destroyed.
    World::RunDestroyPass();
    Scenes::ProcessRequests();
    World::ReleaseBuried();

    RenderFrame();
}

// Takes no lock, so it must be called on the thread that runs RunFrame.
void App::PushEvent(InputEvent event) {
    State().pendingEvents.push_back(std::move(event));
}

void App::SetPointerDispatcher(PointerDispatcher dispatcher) {
    State().pointerDispatcher = std::move(dispatcher);
}

Signal<>& App::EndOfFrame() {
    return State().endOfFrame;
}
Signal<SDL_Renderer*>& App::Render() {
    return State().render;
}
Signal<SDL_Renderer*>& App::ImmediateGui() {
    return State().immediateGui;
}

// The pointer is kept but not owned: whoever destroys the renderer must first set null here, or
// the next frame would draw through a dead pointer.
void App::SetRenderer(SDL_Renderer* renderer) {
    State().renderer = renderer;
}
SDL_Renderer* App::Renderer() {
    return State().renderer;
}
void App::SetClearColour(const Colour& colour) {
    State().clearColour = colour;
}

void App::Shutdown() {
    // Persistent tasks are stopped while the world's objects still exist, so anything they touch
    // on the way out is still there.
    PersistentTaskHost().StopAll();
    World::ResetForTests();
}

void App::ResetForTests() {
    auto& state = State();
    // Objects go first, since their OnDisable and OnDestroy may still use the services and signals
    // reset below.
    Shutdown();
    Scenes::ResetForTests();
    Blueprints::ResetForTests();
    state.pendingEvents.clear();
    state.pointerDispatcher = nullptr;
    state.endOfFrame.DisconnectAll();
    state.render.DisconnectAll();
    state.immediateGui.DisconnectAll();
    state.renderer = nullptr;
    Input::ResetForTests();
    Time::ResetForTests();
    Application::ResetForTests();
}

} // namespace kestal::fw
