#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kestal::fw {

// The mixer group that every sound effect plays through. Its level is an
// exposed parameter in decibels. SDL_mixer cannot amplify, so the level is
// normalised: the top of the range (+10 dB by default) is full volume and
// every other level is attenuated relative to it.
class AudioMixer {
public:
    explicit AudioMixer(std::string parameterName = "masterVol", float topDb = 10.0f)
        : _parameter(std::move(parameterName)), _topDb(topDb), _levelDb(topDb) {}

    // False (and nothing changes) for a parameter this group does not expose.
    bool SetFloat(std::string_view parameter, float decibels);
    std::optional<float> GetFloat(std::string_view parameter) const;

    const std::string& ParameterName() const { return _parameter; }
    float LevelDb() const { return _levelDb; }
    // Linear gain 0..1 of the current level.
    float Gain() const;

    static float DecibelsToGain(float decibels, float topDb);

    // Told the new gain whenever the level changes.
    void SetListener(std::function<void(float gain)> listener) { _listener = std::move(listener); }

private:
    std::string _parameter;
    float _topDb;
    float _levelDb;
    std::function<void(float)> _listener;
};

} // namespace kestal::fw
