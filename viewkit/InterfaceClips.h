#pragma once

#include "framework/Ref.h"
#include "framework/Task.h"
#include "framework/anim/AnimationClip.h"

#include <optional>
#include <string>
#include <string_view>

namespace kestal {

namespace fw {
class ClipPlayer;
} // namespace fw

// The named animation clips of the interface, built here in code, so every
// view that slides or fades by a clip's name moves the same way.
//
// The note slides move the player's own object along x from its rest at
// x = 0 and fade its canvas group, so a template gives the sliding part an
// object of its own, at anchored position 0, with a canvas group. The
// autosave clips only fade and scale, so the notice may sit anywhere.
class InterfaceClips {
public:
    static constexpr const char* NoteMoveOutLeft = "situation-note-move-out-l";
    static constexpr const char* NoteMoveOutRight = "situation-note-move-out-r";
    static constexpr const char* NoteMoveInLeft = "situation-note-move-in-l";
    static constexpr const char* NoteMoveInRight = "situation-note-move-in-r";
    static constexpr const char* AutosaveShow = "autosave-show";
    static constexpr const char* AutosaveHide = "autosave-hide";

    // How far a note slides: far enough to read as a page turn, short
    // enough for any width of window.
    static constexpr float NoteSlideDistance = 60.0f;

    // The clip of that name; nothing for a name that is not one of these.
    static std::optional<fw::AnimationClip> Build(std::string_view name);

    // Plays a clip, with a sound when one is named, and ends once the clip
    // has stopped playing. A player without a clip of that name is given
    // the built one first (so a template's own clip of the name wins). An
    // empty name plays nothing; an unknown one is logged and plays nothing.
    static fw::Task PlayToEnd(fw::Ref<fw::ClipPlayer> player, std::string clip, std::string sound);
};

} // namespace kestal
