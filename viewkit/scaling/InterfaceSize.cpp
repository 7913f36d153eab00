/*
 * Rounds and clamps a slider value to a step before scaling it: 2.5 becomes step 2 and gives 1.0,
 * while step 1 gives 0.5, which is raised to 0.75.
 */
#include "viewkit/scaling/InterfaceSize.h"

#include "framework/MathUtilities.h"

#include <algorithm>

namespace kestal {

int InterfaceSize::DefaultStep(float aspect) {
    return aspect <= SquareAspect ? 4 : 5;
}

int InterfaceSize::StepOf(float sliderValue) {
    return std::clamp(fw::RoundHalfToEven(sliderValue), static_cast<int>(SliderMin),
                      static_cast<int>(SliderMax));
}

float InterfaceSize::ScaleFor(float sliderValue) {
    return std::max(static_cast<float>(StepOf(sliderValue)) * ScaleSliderFactor, SmallestScale);
}

} // namespace kestal
