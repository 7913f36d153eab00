/*
 * Moves the current clip's time forward on each update, writes the track values to their target
 * objects and then fires the events whose times were passed. Play poses the objects at time zero
 * and fires the events there at once, and updates go on from that point. The current clip is kept
 * by name and looked up again on each update, so a clip replaced during playback continues at the
 * same time.
 */
#include "framework/anim/ClipPlayer.h"

#include "framework/GameObject.h"
#include "framework/Time.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace kestal::fw {

namespace {

GameObject* FindPath(GameObject& root, std::string_view path) {
    GameObject* object = &root;
    // Takes one name per round: "a/b" looks up "a", then "b" below it. An empty path gives the
    // root itself, and a missing child ends the walk with null.
    while (object && !path.empty()) {
        const std::size_t slash = path.find('/');
        object = object->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return object;
}

void SetProperty(GameObject& object, AnimatedProperty property, float value) {
    if (property == AnimatedProperty::Active) {
        // Curves give fractions, so 0.5 is the switching point: 0.49 turns the object off and 0.5
        // turns it on.
        object.SetActive(value >= 0.5f);
        return;
    }
    if (property == AnimatedProperty::GroupAlpha) {
        if (CanvasGroup* group = object.Get<CanvasGroup>()) {
            group->SetAlpha(value);
        }
        return;
    }
    UiRect* rect = object.Get<UiRect>();
    if (!rect) {
        return;
    }
    // Both vectors are read first because a track drives a single axis; the other components are
    // written back unchanged.
    Vec2 position = rect->AnchoredPosition();
    Vec3 scale = rect->LocalScale();
    switch (property) {
    case AnimatedProperty::PositionX:
        position.x = value;
        break;
    case AnimatedProperty::PositionY:
        position.y = value;
        break;
    case AnimatedProperty::ScaleX:
        scale.x = value;
        break;
    case AnimatedProperty::ScaleY:
        scale.y = value;
        break;
    case AnimatedProperty::Rotation:
        rect->SetRotation(value, rect->RotationY());
        return;
    default:
        return;
    }
    rect->SetAnchoredPosition(position);
    rect->SetLocalScale(scale);
}

} // namespace

void ClipPlayer::AddClip(AnimationClip clip) {
    // Names stay unique, so a new clip replaces the one of the same name and Find has a single
    // candidate.
    std::erase_if(_clips, [&](const AnimationClip& existing) { return existing.name == clip.name; });
    _clips.push_back(std::move(clip));
}

bool ClipPlayer::HasClip(std::string_view name) const {
    return Find(name) != nullptr;
}

void ClipPlayer::SetEventHandler(std::string name, std::function<void()> handler) {
    _handlers[std::move(name)] = std::move(handler);
}

const AnimationClip* ClipPlayer::Find(std::string_view name) const {
    auto found = std::find_if(_clips.begin(), _clips.end(),
                              [&](const AnimationClip& candidate) { return candidate.name == name; });
    return found == _clips.end() ? nullptr : &*found;
}

bool ClipPlayer::Play(std::string_view name) {
    const AnimationClip* clip = Find(name);
    if (!clip) {
        return false;
    }
    _current = clip->name;
    _time = 0.0f;
    _playing = true;
    Apply(*clip, 0.0f);
    // With both ends at zero and the start included, this fires just the events placed exactly at
    // time zero.
    FireEvents(*clip, 0.0f, 0.0f, true);
    return true;
}

void ClipPlayer::Stop() {
    _playing = false;
}

void ClipPlayer::Sample(std::string_view name, float time) {
    if (const AnimationClip* clip = Find(name)) {
        Apply(*clip, time);
    }
}

void ClipPlayer::OnUpdate() {
    if (!_playing) {
        return;
    }
    const AnimationClip* clip = Find(_current);
    if (!clip) {
        _playing = false;
        return;
    }
    const float from = _time;
    _time += useRealTime ? Time::RealDelta() : Time::Delta();
    // Wraps only past the length. With length 1, a step from 0.9 to 1.2 fires events after 0.9 up
    // to 1, wraps to 0.2, then fires those from 0 to 0.2. Landing exactly on 1 takes the path
    // below, and the next update wraps.
    if (clip->loop && clip->length > 0.0f && _time > clip->length) {
        FireEvents(*clip, from, clip->length, false);
        _time = std::fmod(_time, clip->length);
        Apply(*clip, _time);
        FireEvents(*clip, 0.0f, _time, true);
        return;
    }
    // Clamped so that a clip that doesn't loop comes to rest on its final pose, however far the
    // step overshoots.
    const float to = std::min(_time, clip->length);
    Apply(*clip, to);
    if (!clip->loop && _time >= clip->length) {
        // Ends before its last events run, so a handler may play the next clip.
        _playing = false;
    }
    FireEvents(*clip, from, to, false);
}

void ClipPlayer::Apply(const AnimationClip& clip, float time) {
    for (const AnimationClip::Track& track : clip.tracks) {
        if (GameObject* target = FindPath(Owner(), track.path)) {
            SetProperty(*target, track.property, track.curve.Evaluate(time));
        }
    }
}

void ClipPlayer::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    // Copy: a handler may replace this player's clips.
    const std::vector<AnimationClip::Event> events = clip.events;
    for (const AnimationClip::Event& event : events) {
        // Leaving out the start keeps an event on the boundary between two updates from firing
        // twice. The start is included at the beginning of a pass, where no earlier range has
        // covered it.
        const bool due =
            includeFrom ? (event.time >= from && event.time <= to) : (event.time > from && event.time <= to);
        if (!due) {
            continue;
        }
        // Calling an empty std::function throws, so a handler set to nothing is skipped; onEvent
        // still hears the event.
        if (auto handler = _handlers.find(event.name); handler != _handlers.end() && handler->second) {
            handler->second();
        }
        onEvent.Emit(event.name);
    }
}

} // namespace kestal::fw
