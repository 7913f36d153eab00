/*
 * Measures frame rate and memory use and turns both into short texts. On each update OnUpdate
 * passes one frame's length to Sample, which counts frames until more than a second has gathered,
 * then stores the result in a ring of samples. Sample ends by rebuilding every text through
 * RefreshTexts, even when no second was closed, so memory figures follow each frame. ShowTexts
 * runs after it and copies changed texts to the screen fields, matching text and field by array
 * index alone.
 */
#include "platform/support/profiling/PerformanceAnalyzer.h"

#include "framework/GameObject.h"
#include "framework/MemoryUsage.h"
#include "framework/Time.h"
#include "framework/ui/Text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kestal {

namespace {

constexpr float BytesToMebibytes = 1.0f / (1024.0f * 1024.0f);

float Mebibytes(std::size_t bytes) {
    return static_cast<float>(bytes) * BytesToMebibytes;
}

} // namespace

// Clamping comes before the conversion, so at most four digits and a plus sign go into the 16
// characters. 999 gives "999", while 1000 and 2500 both give "1000+".
PerformanceAnalyzer::NumberText PerformanceAnalyzer::GetIntegerAllocatedString(int value) {
    NumberText text;
    const int shown = std::clamp(value, 0, MAXIMUM_INTEGER);
    char* end =
        std::to_chars(text._characters.data(), text._characters.data() + text._characters.size(), shown).ptr;
    if (shown == MAXIMUM_INTEGER)
        *end++ = '+';
    text._length = static_cast<std::size_t>(end - text._characters.data());
    return text;
}

PerformanceAnalyzer::NumberText PerformanceAnalyzer::GetFloatAllocatedString(float value,
                                                                             float decimalCount) {
    // With one decimal, 16.67 scales to 166.7 and floors to 166, which is split below into "16", a
    // point and "6". Computing in double lets infinity pass through to the upper limit, and NaN
    // fails both comparisons, leaving index 0 and the text "0.0".
    const double scaled = std::floor(static_cast<double>(value) * std::pow(10.0, decimalCount));
    int index = 0;
    if (scaled >= MAXIMUM_FLOAT)
        index = MAXIMUM_FLOAT;
    else if (scaled > 0)
        index = static_cast<int>(scaled);

    NumberText text;
    char* begin = text._characters.data();
    char* end = begin + text._characters.size();
    char* at = std::to_chars(begin, end, index == MAXIMUM_FLOAT ? index : index / 10).ptr;
    if (index == MAXIMUM_FLOAT) {
        *at++ = '+';
    } else {
        *at++ = '.';
        *at++ = static_cast<char>('0' + index % 10);
    }
    text._length = static_cast<std::size_t>(at - begin);
    return text;
}

void PerformanceAnalyzer::OnCreate() {
    Owner().MarkPersistent();
}

void PerformanceAnalyzer::OnUpdate() {
    Sample(fw::Time::RealDelta());
    ShowTexts();
}

void PerformanceAnalyzer::Sample(float frameSeconds) {
    _currentFrameTime += frameSeconds;
    if (_currentFrameTime > 1.0f) {
        // Keeping the fraction stops the windows from drifting: 1.02 seconds leaves 0.02 for the
        // next one. A pause of 3.5 seconds leaves 0.5 and closes a single window.
        _currentFrameTime = std::fmod(_currentFrameTime, 1.0f);
        _frameProfiling.FPS = _currentFrameCount;
        // Each call ends by counting its frame, so the count is zero here only if the very first
        // call already exceeds a second.
        _frameProfiling.FrameTime = _currentFrameCount == 0
                                        ? std::numeric_limits<float>::infinity()
                                        : 1000.0f / static_cast<float>(_currentFrameCount);
        _currentFrameCount = 0;
        _fpsAverage[_oldest] = _frameProfiling;
        _oldest = (_oldest + 1) % _fpsAverage.size();
    }
    // Counted after the window closes, so the frame that crosses the second belongs to the next
    // window.
    ++_currentFrameCount;
    RefreshTexts();
}

void PerformanceAnalyzer::RefreshTexts() {
    float fpsSum = 0;
    float frameTimeSum = 0;
    for (const FrameProfiling& sample : _fpsAverage) {
        fpsSum += static_cast<float>(sample.FPS);
        frameTimeSum += sample.FrameTime;
    }
    const fw::MemoryUsage memory = fw::MemoryUsage::Read();
    constexpr float decimals = 1;
    // The order must match the fields array in ShowTexts, which pairs the two by index.
    _texts = {
        GetIntegerAllocatedString(_frameProfiling.FPS),
        GetFloatAllocatedString(_frameProfiling.FrameTime, decimals),
        GetFloatAllocatedString(fpsSum / AVERAGE_SIZE, decimals),
        GetFloatAllocatedString(frameTimeSum / AVERAGE_SIZE, decimals),
        GetFloatAllocatedString(Mebibytes(memory.heapReserved), decimals),
        GetFloatAllocatedString(Mebibytes(memory.heapInUse), decimals),
        GetFloatAllocatedString(0, decimals),
        GetFloatAllocatedString(Mebibytes(memory.heapInUse), decimals),
        GetFloatAllocatedString(Mebibytes(memory.resident), decimals),
        GetFloatAllocatedString(Mebibytes(memory.heapFree), decimals),
    };
}

// A text is set only when it changed; the numbers fit a string's own
// buffer, so setting one allocates nothing either.
void PerformanceAnalyzer::ShowTexts() {
    const std::array<const fw::Ref<fw::Text>*, 10> fields = {
        &fpsUI,      &frameTimeUI,     &fpsAverageUI,     &frameTimeAverageUI, &heapSizeUI,
        &heapUsedUI, &tempAllocatorUI, &totalAllocatedUI, &totalReservedUI,    &totalUnusedReservedUI};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fw::Text* text = fields[i]->Get();
        if (text != nullptr && text->GetText() != _texts[i].View())
            text->SetText(std::string(_texts[i].View()));
    }
}

} // namespace kestal
