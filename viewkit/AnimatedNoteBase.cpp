/*
 * Runs a note's slide as a single task: the outgoing clip, its callback, the incoming clip, its
 * callback. TriggerAnim replaces the task, and _isBusy is set while it runs.
 */
#include "viewkit/AnimatedNoteBase.h"

#include "framework/anim/ClipPlayer.h"
#include "viewkit/InterfaceClips.h"

namespace kestal {

namespace {

// The clip that takes the note out towards a side, or brings it in from it.
std::string ClipFor(AnimatedNoteBase::AnimType side, bool outgoing) {
    switch (side) {
    case AnimatedNoteBase::AnimType::MoveLeft:
        return outgoing ? InterfaceClips::NoteMoveOutLeft : InterfaceClips::NoteMoveInLeft;
    case AnimatedNoteBase::AnimType::MoveRight:
        return outgoing ? InterfaceClips::NoteMoveOutRight : InterfaceClips::NoteMoveInRight;
    default:
        // PlayToEnd returns at once for an empty name, so this half takes no time and makes no
        // sound, but its callback still runs.
        return {};
    }
}

} // namespace

void AnimatedNoteBase::TriggerAnim(AnimType out, AnimType in, Response onOutDone, Response onInDone) {
    // Two slides would move the same note at once. Callbacks the stopped slide had not reached are
    // dropped with it.
    _slide.Stop();
    _slide = Run(Slide(out, in, std::move(onOutDone), std::move(onInDone)));
}

fw::Task AnimatedNoteBase::Slide(AnimType out, AnimType in, Response onOutDone, Response onInDone) {
    _isBusy = true;
    co_await InterfaceClips::PlayToEnd(anim, ClipFor(out, true), soundOut);
    if (onOutDone) {
        onOutDone();
    }
    co_await InterfaceClips::PlayToEnd(anim, ClipFor(in, false), soundIn);
    if (onInDone) {
        onInDone();
    }
    _isBusy = false;
}

} // namespace kestal
