#pragma once

#include "framework/Component.h"

#include <string>

namespace kestal::fw {
struct SystemFacts;
} // namespace kestal::fw

namespace kestal {

// The logo scene: writes what the device is to the log, keeps the screen
// awake, reads config.ini, starts signing in to the games service and hands
// over to the quote scene.
class SplashAnimation : public fw::Component {
public:
    // The log block, one fact a line, each line ending in "\n".
    static std::string DeviceLog(const fw::SystemFacts& facts);

    void OnCreate() override;
    void OnStart() override;
};

} // namespace kestal
