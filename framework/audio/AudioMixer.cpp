/*
 * Holds one level in decibels and hands the listener the matching linear gain on each accepted
 * change.
 */
#include "framework/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace kestal::fw {

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    if (parameter != _parameter || !std::isfinite(decibels)) {
        return false;
    }
    _levelDb = decibels;
    if (_listener) {
        _listener(Gain());
    }
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    if (parameter != _parameter) {
        return std::nullopt;
    }
    return _levelDb;
}

float AudioMixer::Gain() const {
    return DecibelsToGain(_levelDb, _topDb);
}

float AudioMixer::DecibelsToGain(float decibels, float topDb) {
    // Twenty decibels are a factor of ten: with topDb 10, a level of -10 gives 0.1.
    return std::clamp(std::pow(10.0f, (decibels - topDb) / 20.0f), 0.0f, 1.0f);
}

} // namespace kestal::fw
