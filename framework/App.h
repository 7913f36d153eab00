#pragma once

#include "framework/InputEvent.h"
#include "framework/Signal.h"
#include "framework/gfx/Colour.h"

#include <functional>
#include <vector>

struct SDL_Renderer;

namespace kestal::fw {

// The frame. One call of RunFrame, on the main thread, runs in this order:
//
//   1. input: the events pushed since the last frame become this frame's
//      Input (quit, background and resize events are handled here)
//   2. OnStart of components enabled since the last start phase
//   3. pointer dispatch (the toolkit's dispatcher, given this frame's events)
//   4. OnUpdate
//   5. task resumption (every TaskHost)
//   6. due timers, zero-delay ones scheduled earlier in this frame included
//   7. OnLateUpdate
//   8. end of frame: EndOfFrame handlers (clear per-frame sets), the destroy
//      pass, then scene loads in request order
//   9. render: clear, Render handlers, then the immediate-mode pass
//      (OnImmediateGui, then ImmediateGui handlers)
//
// Objects waiting for the destroy pass get no further callbacks of steps 3
// to 7 and no OnImmediateGui. The sdl backend drives it with the real clock; tests and the headless
// backend pass their own deltas.
class App {
public:
    using PointerDispatcher = std::function<void(const std::vector<InputEvent>&)>;

    static void RunFrame(double realDelta);
    // Queued for the next frame's input phase.
    static void PushEvent(InputEvent event);

    static void SetPointerDispatcher(PointerDispatcher dispatcher);
    static Signal<>& EndOfFrame();
    static Signal<SDL_Renderer*>& Render();
    static Signal<SDL_Renderer*>& ImmediateGui();

    // The backend's renderer; null when frames are not drawn (unit tests).
    static void SetRenderer(SDL_Renderer* renderer);
    static SDL_Renderer* Renderer();
    static void SetClearColour(const Colour& colour);

    // Destroys every object (OnDisable and OnDestroy run) and stops the
    // persistent tasks; the app calls it once on the way out.
    static void Shutdown();

    // Every frame service back to its first state: scenes, objects, queues,
    // clock, input, hooks, the persistent task host.
    static void ResetForTests();
};

} // namespace kestal::fw
