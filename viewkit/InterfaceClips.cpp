/*
 * Builds the interface's short animations in code and plays them by name. PlayToEnd looks for the
 * clip on the player, has Build make it and adds it if it is not there, then waits frame by frame
 * until it stops playing. A clip of the same name already on the player is therefore used in place
 * of the built one.
 */
#include "viewkit/InterfaceClips.h"

#include "engine/SoundEffects.h"
#include "framework/GameLog.h"
#include "framework/TaskCoroutine.h"
#include "framework/anim/ClipPlayer.h"

namespace kestal {

namespace {

using fw::AnimatedProperty;
using fw::AnimationClip;
using fw::Curve;

// The curves place their keys at fractions of these lengths, so changing a length keeps the shape
// of the movement. A slide out and back in takes 0.45 s.
constexpr float NoteOutSeconds = 0.2f;
constexpr float NoteInSeconds = 0.25f;
constexpr float AutosaveShowSeconds = 0.4f;
constexpr float AutosaveHideSeconds = 0.6f;
// The notice grows from this scale as it appears.
constexpr float AutosaveStartScale = 0.9f;

// Leaves towards a side (-1 left, 1 right), speeding up as it goes.
AnimationClip NoteOut(std::string name, float side) {
    // Curve keys are pairs of time and value. The note covers 30 % of the way in the first 0.1 s
    // and the other 70 % in the second, which makes it speed up.
    const float away = side * InterfaceClips::NoteSlideDistance;
    AnimationClip clip;
    clip.name = std::move(name);
    clip.Animate("", AnimatedProperty::PositionX,
                 Curve{{0, 0}, {NoteOutSeconds * 0.5f, away * 0.3f}, {NoteOutSeconds, away}})
        .Animate("", AnimatedProperty::GroupAlpha, Curve{{0, 1}, {NoteOutSeconds, 0}});
    return clip;
}

// Arrives from a side (-1 left, 1 right), slowing down as it settles.
AnimationClip NoteIn(std::string name, float side) {
    // After 0.1 s of the 0.25 s only 30 % of the way is left, so the rest goes slowly. The note is
    // fully opaque at 0.15 s, before it comes to rest.
    const float away = side * InterfaceClips::NoteSlideDistance;
    AnimationClip clip;
    clip.name = std::move(name);
    clip.Animate("", AnimatedProperty::PositionX,
                 Curve{{0, away}, {NoteInSeconds * 0.4f, away * 0.3f}, {NoteInSeconds, 0}})
        .Animate("", AnimatedProperty::GroupAlpha, Curve{{0, 0}, {NoteInSeconds * 0.6f, 1}});
    return clip;
}

AnimationClip AutosaveShown() {
    AnimationClip clip;
    clip.name = InterfaceClips::AutosaveShow;
    // One curve serves both axes, so the notice keeps its proportions as it grows.
    const Curve grow{{0, AutosaveStartScale}, {AutosaveShowSeconds, 1}};
    clip.Animate("", AnimatedProperty::GroupAlpha, Curve{{0, 0}, {AutosaveShowSeconds, 1}})
        .Animate("", AnimatedProperty::ScaleX, grow)
        .Animate("", AnimatedProperty::ScaleY, grow);
    return clip;
}

AnimationClip AutosaveHidden() {
    AnimationClip clip;
    clip.name = InterfaceClips::AutosaveHide;
    clip.Animate("", AnimatedProperty::GroupAlpha, Curve{{0, 1}, {AutosaveHideSeconds, 0}});
    return clip;
}

} // namespace

// Each clip is given the name it was asked for by, because the player is later asked for it by
// that name. An unknown name gives nullopt.
std::optional<AnimationClip> InterfaceClips::Build(std::string_view name) {
    if (name == NoteMoveOutLeft) {
        return NoteOut(NoteMoveOutLeft, -1);
    }
    if (name == NoteMoveOutRight) {
        return NoteOut(NoteMoveOutRight, 1);
    }
    if (name == NoteMoveInLeft) {
        return NoteIn(NoteMoveInLeft, -1);
    }
    if (name == NoteMoveInRight) {
        return NoteIn(NoteMoveInRight, 1);
    }
    if (name == AutosaveShow) {
        return AutosaveShown();
    }
    if (name == AutosaveHide) {
        return AutosaveHidden();
    }
    return std::nullopt;
}

// The arguments are taken by value so that they live in the task across its waits, where a
// reference could outlast what it refers to.
fw::Task InterfaceClips::PlayToEnd(fw::Ref<fw::ClipPlayer> player, std::string clip, std::string sound) {
    // Returning here skips the sound as well as the clip.
    if (clip.empty() || !player) {
        co_return;
    }
    if (!player->HasClip(clip)) {
        std::optional<AnimationClip> built = Build(clip);
        if (!built) {
            // Only logged: the awaiting task goes on as if the clip had ended, so its callbacks
            // still run and its busy flag is cleared.
            fw::GameLog::Log("No interface clip named " + clip, fw::MessageLevel::Error);
            co_return;
        }
        player->AddClip(std::move(*built));
    }
    // Started together with the clip and not waited for, so a longer sound does not hold up the
    // caller.
    if (!sound.empty()) {
        SoundEffects::Play(sound);
    }
    player->Play(clip);
    // The player is tested again after each wait, since it can go away between frames; that ends
    // the wait too.
    while (player && player->IsPlaying(clip)) {
        co_await fw::NextFrame();
    }
}

} // namespace kestal
