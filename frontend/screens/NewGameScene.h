#pragma once

namespace kestal::fw {
class Scene;
} // namespace kestal::fw

namespace kestal {

// The legacy choice's scene, kept to the screen's safe square: the title,
// a row of three legacy slots between the previous and next arrows, the
// panel of the legacy selected (its name, text, why it is offered and the
// cards it begins with), and the return and begin buttons at the foot.
struct NewGameScene {
    static constexpr int LegacySlots = 3;

    static void Build(fw::Scene& scene);
};

} // namespace kestal
