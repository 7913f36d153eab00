#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Task.h"

#include <functional>
#include <string>

namespace kestal {

namespace fw {
class ClipPlayer;
} // namespace fw

// The base of panels that slide out and back in like notes (the notes of a
// situation, notifications, details windows): an outgoing clip, then an
// incoming one, each with its sound, and a call after each. One slide runs
// at a time; starting one stops the running one.
class AnimatedNoteBase : public fw::Component {
public:
    enum class AnimType { None = 0, MoveRight = 1, MoveLeft = 2 };
    using Response = std::function<void()>;

    // Plays the interface clips by name (InterfaceClips).
    fw::Ref<fw::ClipPlayer> anim;
    std::string soundIn;
    std::string soundOut;

    // MoveLeft leaves to the left and comes in from the left; MoveRight
    // the same on the right; None plays no clip for that half.
    void TriggerAnim(AnimType out, AnimType in, Response onOutDone = {}, Response onInDone = {});
    bool IsBusy() const { return _isBusy; }

    // A note switched off mid-slide is no longer sliding.
    void OnDisable() override { _isBusy = false; }

protected:
    AnimatedNoteBase() = default;

    bool _isBusy = false;

private:
    fw::Task Slide(AnimType out, AnimType in, Response onOutDone, Response onInDone);

    fw::TaskHandle _slide;
};

} // namespace kestal
