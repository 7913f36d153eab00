#pragma once

#include <string>

namespace kestal::fw {

// What the app can tell about the device it runs on, for the start-up log.
// Every fact is text; one the platform layer has no way to learn (SDL
// names no processor model, graphics vendor, driver, video memory or
// shader level) reads "n/a".
struct SystemFacts {
    static constexpr const char* Unknown = "n/a";

    std::string appVersion;
    std::string operatingSystem;
    std::string processorType = Unknown;
    std::string processorCount = Unknown;
    std::string graphicsDeviceId = Unknown;
    std::string graphicsDeviceName = Unknown;
    std::string graphicsDeviceVendor = Unknown;
    std::string graphicsDeviceVersion = Unknown;
    // Megabytes, as the memory figures below.
    std::string graphicsMemorySize = Unknown;
    std::string graphicsShaderLevel = Unknown;
    std::string systemMemorySize = Unknown;
    // Pixels along the longer side of the largest texture the renderer takes.
    std::string maxTextureSize = Unknown;

    // The facts of this run; the graphics ones come from the frame's
    // renderer when there is one.
    static SystemFacts Read();
};

} // namespace kestal::fw
