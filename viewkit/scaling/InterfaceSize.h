#pragma once

namespace kestal {

// The interface-size setting. Its slider moves in whole steps, and step v
// gives the interface scale max(0.5 v, 0.75), so every step lands on a scale
// the table's layouts are made for: 0.75 (step 1), 1 (step 2), and from
// step 3 (1.5) up the wide layout, which the status bar treats as 1.25 or
// more.
struct InterfaceSize {
    static constexpr float SliderMin = 1.0f;
    static constexpr float SliderMax = 5.0f;
    static constexpr float ScaleSliderFactor = 0.5f;
    static constexpr float SmallestScale = 0.75f;
    // Screens this square or squarer (4:3) start one step smaller.
    static constexpr float SquareAspect = 1.4f;

    // The step a screen of this aspect starts on when nothing is stored.
    static int DefaultStep(float aspect);
    // The step a slider value stands for: whole, a half going to the even
    // neighbour, within the slider's range.
    static int StepOf(float sliderValue);
    // The interface scale for a slider value.
    static float ScaleFor(float sliderValue);
};

} // namespace kestal
