/*
 * Paints grey-scale shapes from formulas. Each shape gives Sprite::Painted a key, a size and a
 * function that turns a point (u, v), with v running down from the top edge, into a coverage from
 * 0 to 1. The round shapes work in polar terms through a shared radius and angle, and the ragged
 * ones bend an edge with noise picked by the seed. Splatter and drips draw their random numbers
 * before painting starts, so the function itself gives the same answer for the same point.
 * Whatever changes a picture, such as its seed, has to go into the key as well as into the
 * function.
 */
#include "tabletop/effects/EffectShapes.h"

#include "framework/anim/Noise.h"
#include "framework/gfx/Sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace kestal {

namespace {

using fw::Sprite;

constexpr float Pi = std::numbers::pi_v<float>;
// Painted sizes: large shapes stretch over a whole card and beyond, so
// they keep their edges at phone size; small ones are drawn small.
constexpr int LargeShape = 256;
constexpr int SmallShape = 128;

// The edges may be given in falling order, which turns the ramp round: SmoothStep(0.1, 0.04, v) is
// 0 from v = 0.1 up and 1 from 0.04 down. They must not be equal, as their difference is the
// divisor.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Distance from the middle of the square, 1 at the middle of an edge.
float Radius(float u, float v) {
    // Goes past 1 outside the inscribed circle, up to about 1.41 in the corners, so callers have
    // to allow for values above 1.
    return std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
}

float Angle(float u, float v) {
    return std::atan2(v - 0.5f, u - 0.5f);
}

// Noise around a circle, so the value joins up where the angle wraps.
float AroundCircle(float angle, int seed, float detail) {
    // The angle becomes a point on a circle in the noise plane, so Pi and -Pi land on the same
    // spot. The seed moves the circle's centre, and detail is its radius: a larger circle crosses
    // more noise and gives more bumps.
    const float base = static_cast<float>(seed) * 7.31f;
    return fw::Noise::Perlin(base + detail * std::cos(angle), base + detail * std::sin(angle));
}

// The ragged blot's edge at an angle, as a radius (1 at the square's edge).
float BlotEdge(float angle, int seed) {
    // Broad lobes plus finer teeth about a mean of 0.78. Noise between 0 and 1 keeps the edge
    // within 0.58 and 0.98, so the blot stays inside its square.
    return 0.78f + 0.28f * (AroundCircle(angle, seed, 1.6f) - 0.5f) +
           0.12f * (AroundCircle(angle, seed + 11, 4.5f) - 0.5f);
}

// Keeps the variants apart: "fx-blot" with seed 1 gives "fx-blot:1".
std::string Key(const char* name, int seed) {
    return std::string(name) + ":" + std::to_string(seed);
}

} // namespace

std::shared_ptr<const Sprite> EffectShapes::SoftGlow() {
    return Sprite::Painted("fx-soft-glow", SmallShape, [](float u, float v) {
        // The floor at 0 must come before the squaring, or the negative values in the corners
        // would turn bright again.
        const float falloff = std::max(0.0f, 1.0f - Radius(u, v));
        return falloff * falloff;
    });
}

std::shared_ptr<const Sprite> EffectShapes::Bloom() {
    return Sprite::Painted("fx-bloom", SmallShape, [](float u, float v) {
        const float r = Radius(u, v);
        // Squaring the radius first keeps the middle broad: halfway out this gives 0.75 * 0.75,
        // about 0.56, where the soft glow has 0.25.
        const float falloff = std::max(0.0f, 1.0f - r * r);
        return falloff * falloff;
    });
}

std::shared_ptr<const Sprite> EffectShapes::SoftRing() {
    return Sprite::Painted("fx-soft-ring", LargeShape, [](float u, float v) {
        // A bell curve centred on radius 0.88. At the square's edge it is two widths out, so only
        // about 0.02 is left and no cut line shows.
        const float off = (Radius(u, v) - 0.88f) / 0.06f;
        return std::exp(-off * off);
    });
}

std::shared_ptr<const Sprite> EffectShapes::RaggedBlot(int seed) {
    return Sprite::Painted(Key("fx-blot", seed), LargeShape, [seed](float u, float v) {
        // Positive inside the blot, negative outside. The rim measures against the same edge
        // function, so changing the edge moves both together.
        const float inside = BlotEdge(Angle(u, v), seed) - Radius(u, v);
        return SmoothStep(-0.02f, 0.03f, inside);
    });
}

std::shared_ptr<const Sprite> EffectShapes::RaggedRim(int seed) {
    return Sprite::Painted(Key("fx-rim", seed), LargeShape, [seed](float u, float v) {
        const float off = Radius(u, v) - BlotEdge(Angle(u, v), seed);
        // Sharp on the burnt side, glowing out into the unburnt side.
        const float width = off < 0.0f ? 0.03f : 0.12f;
        // The two widths meet at the edge, where both give 1. At 0.06 outwards the glow is still
        // about 0.78, at 0.06 inwards only about 0.02.
        return std::exp(-(off * off) / (width * width));
    });
}

std::shared_ptr<const Sprite> EffectShapes::Splatter(int seed) {
    struct Drop {
        float u, v, radius;
    };
    // Drops are filed by the cells of a grid they touch, so each pixel
    // looks only at the few drops near it.
    constexpr int Cells = 16;
    using Grid = std::vector<std::vector<Drop>>;
    // Shared, because the painting function keeps its own hold on the grid after this method has
    // returned.
    auto grid = std::make_shared<Grid>(Cells * Cells);
    auto file = [&grid](const Drop& drop) {
        // The margin covers the 0.004 of soft edge painted beyond the radius. Without it a drop
        // would be cut off at a cell border.
        const float reach = drop.radius + 0.01f;
        // Clamping keeps the indices in the grid even for a drop that reaches past the square.
        const int u0 = std::clamp(static_cast<int>((drop.u - reach) * Cells), 0, Cells - 1);
        const int u1 = std::clamp(static_cast<int>((drop.u + reach) * Cells), 0, Cells - 1);
        const int v0 = std::clamp(static_cast<int>((drop.v - reach) * Cells), 0, Cells - 1);
        const int v1 = std::clamp(static_cast<int>((drop.v + reach) * Cells), 0, Cells - 1);
        for (int v = v0; v <= v1; ++v) {
            for (int u = u0; u <= u1; ++u) {
                (*grid)[v * Cells + u].push_back(drop);
            }
        }
    };
    // Unsigned arithmetic, so the product wraps harmlessly for large or negative seeds. The draws
    // below follow a fixed order, so adding or moving one changes all the drops after it.
    std::minstd_rand random(static_cast<unsigned>(seed) * 2654435761u + 1u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 26; ++i) {
        const float angle = unit(random) * 2.0f * Pi;
        // From 0.45 to 0.95 of the way to the edge, with the square root favouring the far end.
        const float reach = 0.45f + 0.5f * std::sqrt(unit(random));
        // Drops thrown further are smaller: at most about 0.039 at reach 0.45, and about 0.017 at
        // 0.95.
        const float radius = 0.012f + 0.045f * unit(random) * (1.05f - reach);
        // A drop leaves a thin trail back towards the middle.
        for (int step = 0; step < 4; ++step) {
            // The four steps sit at 1, 0.93, 0.86 and 0.79 of the reach and shrink to 0.34 of the
            // radius.
            const float along = reach * (1.0f - step * 0.07f);
            file({0.5f + 0.5f * along * std::cos(angle), 0.5f + 0.5f * along * std::sin(angle),
                  radius * (1.0f - step * 0.22f)});
        }
    }
    return Sprite::Painted(Key("fx-splatter", seed), LargeShape, [seed, grid](float u, float v) {
        // The blot is halved to leave room for the drops around it.
        const float body = BlotEdge(Angle(u, v), seed) * 0.5f - Radius(u, v);
        float coverage = SmoothStep(-0.015f, 0.015f, body);
        // A coordinate of exactly 1 would give cell 16, one past the last, hence the limit.
        const int cell = std::min(static_cast<int>(v * Cells), Cells - 1) * Cells +
                         std::min(static_cast<int>(u * Cells), Cells - 1);
        for (const Drop& drop : (*grid)[cell]) {
            const float d = std::hypot(u - drop.u, v - drop.v);
            // Taking the larger value, not the sum, merges overlapping drops without going above
            // 1.
            coverage = std::max(coverage, SmoothStep(drop.radius + 0.004f, drop.radius - 0.004f, d));
        }
        return coverage;
    });
}

std::shared_ptr<const Sprite> EffectShapes::Drips(int seed) {
    struct Run {
        float u, width, length;
    };
    std::minstd_rand random(static_cast<unsigned>(seed) * 2246822519u + 7u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Run> runs;
    // Gaps between runs vary from 0.07 to 0.15. Each pass draws width, length and then the gap to
    // the next run.
    for (float u = 0.04f; u < 0.97f; u += 0.07f + 0.08f * unit(random)) {
        runs.push_back({u, 0.012f + 0.022f * unit(random), 0.25f + 0.7f * unit(random)});
    }
    // The runs are captured by value, as the local list ends with this method.
    return Sprite::Painted(Key("fx-drips", seed), LargeShape, [runs](float u, float v) {
        // A band along the top edge that the runs leave from.
        float coverage = SmoothStep(0.1f, 0.04f, v + 0.03f * fw::Noise::Perlin(u * 9.0f, 0.5f));
        for (const Run& run : runs) {
            const float dx = std::abs(u - run.u);
            // Narrows to 0.65 of the full width at the run's end, where the drop, one and a half
            // times as wide, takes over.
            const float taper = run.width * (1.0f - 0.35f * v / run.length);
            if (v < run.length) {
                coverage = std::max(coverage, SmoothStep(taper + 0.004f, taper - 0.004f, dx));
            }
            // The round drop gathered at the end of the run.
            const float drop = std::hypot(dx, (v - run.length) * 0.8f);
            coverage =
                std::max(coverage, SmoothStep(run.width * 1.5f + 0.004f, run.width * 1.5f - 0.004f, drop));
        }
        return coverage;
    });
}

std::shared_ptr<const Sprite> EffectShapes::Rays() {
    return Sprite::Painted("fx-rays", LargeShape, [](float u, float v) {
        const float angle = Angle(u, v);
        const float radius = Radius(u, v);
        // Six main beams, 60 degrees apart, with six thinner and fainter ones 15 degrees beside
        // them. The negative half of the cosine has to be cut first, since the even powers would
        // turn it into extra beams.
        const float beams = std::pow(std::max(0.0f, std::cos(angle * 6.0f)), 8.0f) +
                            0.6f * std::pow(std::max(0.0f, std::cos(angle * 6.0f + Pi / 2.0f)), 16.0f);
        // The last factor clears the very middle, where all the beams would run together.
        return std::min(1.0f, beams) * std::max(0.0f, 1.0f - radius) * SmoothStep(0.0f, 0.15f, radius);
    });
}

std::shared_ptr<const Sprite> EffectShapes::ClosingShadow() {
    return Sprite::Painted("fx-closing-shadow", LargeShape, [](float u, float v) {
        const float angle = Angle(u, v);
        const float ragged =
            0.18f * (AroundCircle(angle, 5, 2.5f) - 0.5f) + 0.1f * (AroundCircle(angle, 9, 7.0f) - 0.5f);
        // Clear below 0.3 and full from 0.55. The noise is added to the radius, so the border
        // wavers while its softness stays about the same.
        return SmoothStep(0.3f, 0.55f, Radius(u, v) + ragged);
    });
}

std::shared_ptr<const Sprite> EffectShapes::RisingFront(int seed, float roughness, float softness) {
    // Roughness and softness enter the key as whole hundredths, cut down, so variants need to
    // differ by at least a hundredth to get keys of their own.
    const std::string key = Key("fx-rising", seed) + ":" + std::to_string(static_cast<int>(roughness * 100)) +
                            ":" + std::to_string(static_cast<int>(softness * 100));
    return Sprite::Painted(key, LargeShape, [seed, roughness, softness](float u, float v) {
        const float base = static_cast<float>(seed) * 3.7f;
        const float edge = 0.12f + roughness * (fw::Noise::Perlin(base + u * 3.0f, base) - 0.5f) +
                           0.5f * roughness * (fw::Noise::Perlin(base + u * 9.0f, base + 4.0f) - 0.5f);
        // Empty above the edge and full below it. The 0.01 keeps the ramp from having no width
        // when the softness is 0.
        return SmoothStep(edge - 0.01f, edge + softness, v);
    });
}

std::shared_ptr<const Sprite> EffectShapes::HangingShroud(int seed) {
    return Sprite::Painted(Key("fx-shroud", seed), LargeShape, [seed](float u, float v) {
        const float base = static_cast<float>(seed) * 5.3f;
        // Long thin tendrils where the fine noise peaks, over a wavy hem.
        const float tendril = std::pow(fw::Noise::Perlin(base + u * 14.0f, base), 3.0f) * 0.5f;
        const float hem = 0.72f + 0.1f * (fw::Noise::Perlin(base + u * 3.0f, base + 2.0f) - 0.5f) + tendril;
        return SmoothStep(hem + 0.05f, hem - 0.08f, v);
    });
}

std::shared_ptr<const Sprite> EffectShapes::Specks(int seed) {
    return Sprite::Painted(Key("fx-specks", seed), LargeShape, [seed](float u, float v) {
        const float base = static_cast<float>(seed) * 9.1f;
        const float grain = fw::Noise::Perlin(base + u * 22.0f, base + v * 22.0f);
        const float cloud = fw::Noise::Perlin(base + u * 4.0f, base + v * 4.0f + 3.0f);
        // Only grain above the threshold shows. The slow cloud noise shifts that threshold, so
        // specks gather in some places and thin out in others.
        return SmoothStep(0.6f, 0.7f, grain + 0.25f * (cloud - 0.5f));
    });
}

} // namespace kestal
