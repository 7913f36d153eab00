#pragma once

#include <string>

namespace kestal {

enum class MorphEffectType { Transform = 1, Spawn = 2, Mutate = 3 };

// One cross-trigger outcome of an element: what it becomes (or spawns, or how
// it is mutated) when a catalyst aspect is present.
struct MorphDetails {
    explicit MorphDetails(std::string id) : Id(std::move(id)) {}
    MorphDetails(std::string id, int chance, MorphEffectType morphEffect, int level)
        : Id(std::move(id)), Chance(chance), Level(level), MorphEffect(morphEffect) {}

    std::string Id;
    int Chance = 100;
    int Level = 1;
    MorphEffectType MorphEffect = MorphEffectType::Transform;

    bool operator==(const MorphDetails&) const = default;
};

} // namespace kestal
