#pragma once

#include <initializer_list>
#include <vector>

namespace kestal::fw {

// A piecewise linear curve through keyframes, held flat before the first
// key and after the last. An empty curve is the identity, so a default
// curve leaves a value unchanged.
class Curve {
public:
    struct Key {
        float time;
        float value;
    };

    Curve() = default;
    Curve(std::initializer_list<Key> keys);
    static Curve Linear01() { return Curve{{0.0f, 0.0f}, {1.0f, 1.0f}}; }

    void AddKey(float time, float value);
    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return _keys; }

private:
    std::vector<Key> _keys;
};

} // namespace kestal::fw
