#pragma once

#include "framework/Component.h"
#include "framework/Signal.h"
#include "framework/anim/AnimationClip.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kestal::fw {

// Plays named clips on its object and the objects below it, on game time
// (or real time), one at a time. Clip events call the handler set for
// their name and are announced on onEvent, in time order, each once per
// pass, the events at the very end included.
class ClipPlayer : public Component {
public:
    Signal<const std::string&> onEvent;
    bool useRealTime = false;

    void AddClip(AnimationClip clip);
    bool HasClip(std::string_view name) const;
    void SetEventHandler(std::string name, std::function<void()> handler);

    // False (and nothing changes) for an unknown clip.
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const { return _playing; }
    bool IsPlaying(std::string_view name) const { return _playing && _current == name; }
    const std::string& CurrentClip() const { return _current; }
    float Time() const { return _time; }
    // Poses the objects as the clip has them at a time, without playing
    // and without events.
    void Sample(std::string_view name, float time);

    void OnUpdate() override;

private:
    const AnimationClip* Find(std::string_view name) const;
    void Apply(const AnimationClip& clip, float time);
    void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);

    std::vector<AnimationClip> _clips;
    std::map<std::string, std::function<void()>, std::less<>> _handlers;
    std::string _current;
    float _time = 0.0f;
    bool _playing = false;
};

} // namespace kestal::fw
