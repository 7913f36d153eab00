#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace kestal::fw {
class Text;
} // namespace kestal::fw

namespace kestal {

// A frame-rate and memory display for developers. Once a second it takes a
// sample (the frames counted in that second and the frame time they give),
// keeps the last 20, and shows the last sample, the averages and six memory
// figures in mebibytes, each with one decimal. Numbers are written into
// buffers of its own, so a frame's refresh allocates nothing: values from
// 1000 frames and 100000 tenths on show as "1000+" and "100000+".
//
// The memory figures come from the C library's allocator and the process:
// heap size (taken from the system) and heap in use; a temporary allocator,
// which this platform does not have (0); total allocated (in use), total
// reserved (the resident size) and reserved but unused (free in the heap).
class PerformanceAnalyzer : public fw::Component {
public:
    static constexpr int AVERAGE_SIZE = 20;
    static constexpr int MAXIMUM_INTEGER = 1000;
    static constexpr int MAXIMUM_FLOAT = 100000;

    struct FrameProfiling {
        int FPS = 0;
        // Milliseconds; infinite when a single frame lasted the whole second.
        float FrameTime = 0;
    };

    // A number as shown: at most "100000+" and its terminator.
    class NumberText {
    public:
        std::string_view View() const { return {_characters.data(), _length}; }

    private:
        friend class PerformanceAnalyzer;
        std::array<char, 16> _characters{};
        std::size_t _length = 0;
    };

    // The texts, as the scene hands them in; any may be missing.
    fw::Ref<fw::Text> fpsUI;
    fw::Ref<fw::Text> frameTimeUI;
    fw::Ref<fw::Text> fpsAverageUI;
    fw::Ref<fw::Text> frameTimeAverageUI;
    fw::Ref<fw::Text> heapSizeUI;
    fw::Ref<fw::Text> heapUsedUI;
    fw::Ref<fw::Text> tempAllocatorUI;
    fw::Ref<fw::Text> totalAllocatedUI;
    fw::Ref<fw::Text> totalReservedUI;
    fw::Ref<fw::Text> totalUnusedReservedUI;

    // min(value, 1000) in decimal, the top one as "1000+"; below 0 as "0".
    static NumberText GetIntegerAllocatedString(int value);
    // floor(value * 10^decimalCount) as tenths ("16.6"), below 0 as "0.0",
    // from 100000 on (infinity included) as "100000+".
    static NumberText GetFloatAllocatedString(float value, float decimalCount);

    // Counts one frame of that many seconds and refreshes the figures and
    // their texts; allocates nothing.
    void Sample(float frameSeconds);
    const FrameProfiling& LastSample() const { return _frameProfiling; }
    // The ten texts in the order of the fields above.
    const std::array<NumberText, 10>& Texts() const { return _texts; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    void RefreshTexts();
    void ShowTexts();

    std::array<FrameProfiling, AVERAGE_SIZE> _fpsAverage{};
    std::size_t _oldest = 0;
    float _currentFrameTime = 0;
    int _currentFrameCount = 0;
    FrameProfiling _frameProfiling;
    std::array<NumberText, 10> _texts{};
};

} // namespace kestal
