#pragma once

#include <memory>

namespace kestal {

namespace fw {
class Sprite;
} // namespace fw

// The soft white shapes the card effects are drawn with, painted in code
// (tinted when drawn) and made once. Shapes that come in variants take a
// seed, so two effects never show the same blot.
class EffectShapes {
public:
    // A round glow, brightest in the middle and fading to nothing at the edge.
    static std::shared_ptr<const fw::Sprite> SoftGlow();
    // A wide halo of light: full in the middle, most of it still bright
    // halfway out.
    static std::shared_ptr<const fw::Sprite> Bloom();
    // A thin soft ring just inside the edge: ripples, pings, shock fronts.
    static std::shared_ptr<const fw::Sprite> SoftRing();
    // A round blot with a ragged edge: burnt holes, pools.
    static std::shared_ptr<const fw::Sprite> RaggedBlot(int seed);
    // A glowing band along the edge of the blot of the same seed, so drawn
    // at the blot's size it rims it: the burning front around a burnt hole.
    static std::shared_ptr<const fw::Sprite> RaggedRim(int seed);
    // A splash: a blot with droplets and streaks thrown from it.
    static std::shared_ptr<const fw::Sprite> Splatter(int seed);
    // Runs hanging from the top edge, of different lengths, round at the end.
    static std::shared_ptr<const fw::Sprite> Drips(int seed);
    // Beams from the middle, fading outwards.
    static std::shared_ptr<const fw::Sprite> Rays();
    // Dark from the edges inwards with a ragged clear middle.
    static std::shared_ptr<const fw::Sprite> ClosingShadow();
    // Filled from the bottom up to a ragged, soft top edge (smoke, water,
    // darkness); wavier for a higher roughness.
    static std::shared_ptr<const fw::Sprite> RisingFront(int seed, float roughness, float softness);
    // The same front hanging from the top, with tendrils reaching down.
    static std::shared_ptr<const fw::Sprite> HangingShroud(int seed);
    // Scattered grains: embers in ash, dust.
    static std::shared_ptr<const fw::Sprite> Specks(int seed);
};

} // namespace kestal
