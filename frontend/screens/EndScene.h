#pragma once

namespace kestal::fw {
class Scene;
} // namespace kestal::fw

namespace kestal {

// The end screen's scene: the ending's picture beside its title, text and
// the two ways on, laid out as one centred row, under a black cover that
// fades.
struct EndScene {
    static void Build(fw::Scene& scene);
};

} // namespace kestal
