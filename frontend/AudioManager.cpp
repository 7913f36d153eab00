#include "frontend/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestal {

namespace {

bool Approximately(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

} // namespace

void AudioManager::SetVolume(float v) {
    if (Approximately(v, volume))
        return;
    volume = v;
    SetEnabled(v > 0);
}

} // namespace kestal
