#pragma once

#include "framework/anim/Curve.h"

#include <memory>
#include <string>
#include <vector>

namespace kestal::fw {

// What a track of a clip drives on its target object.
enum class AnimatedProperty { PositionX, PositionY, ScaleX, ScaleY, Rotation, GroupAlpha, Active };

// A named animation: curves over time on properties of the clip player's
// object or of a descendant found by a '/'-separated path of names, and
// events that fire by name as playback passes their times.
struct AnimationClip {
    struct Track {
        std::string path; // "" for the player's own object
        AnimatedProperty property;
        Curve curve;
    };
    struct Event {
        float time;
        std::string name;
    };

    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<Event> events;

    AnimationClip& Animate(std::string path, AnimatedProperty property, Curve curve);
    AnimationClip& At(float time, std::string eventName);
};

} // namespace kestal::fw
