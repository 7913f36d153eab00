/*
 * Answers questions about named inputs by fetching the key list from one shared binding table and
 * asking Input about each key. Nothing is remembered between calls, so new bindings take effect at
 * the next query.
 */
#include "framework/input/NamedInputs.h"

#include "framework/Input.h"

#include <algorithm>

namespace kestal::fw {

namespace {

// Filled with the defaults on first use, so no initialisation order matters.
InputBindings& Table() {
    static InputBindings bindings = InputBindings::Defaults();
    return bindings;
}

bool AnyHeld(const std::vector<std::string>& keys) {
    return std::any_of(keys.begin(), keys.end(), [](const std::string& key) { return Input::KeyHeld(key); });
}

} // namespace

bool NamedInputs::ButtonDown(std::string_view name) {
    const auto* keys = Table().ButtonKeys(name);
    return keys && std::any_of(keys->begin(), keys->end(),
                               [](const std::string& key) { return Input::KeyPressed(key); });
}

bool NamedInputs::ButtonHeld(std::string_view name) {
    const auto* keys = Table().ButtonKeys(name);
    return keys && AnyHeld(*keys);
}

float NamedInputs::Axis(std::string_view name) {
    const auto* axis = Table().AxisKeys(name);
    if (!axis) {
        return 0.0f;
    }
    // With the default table, D and Left held together give 1 - 1 = 0.
    return (AnyHeld(axis->positive) ? 1.0f : 0.0f) - (AnyHeld(axis->negative) ? 1.0f : 0.0f);
}

const InputBindings& NamedInputs::Bindings() {
    return Table();
}

void NamedInputs::SetBindings(InputBindings bindings) {
    // Overwrites the table in place: a reference from Bindings stays valid, but key lists obtained
    // through it do not.
    Table() = std::move(bindings);
}

void NamedInputs::ResetForTests() {
    Table() = InputBindings::Defaults();
}

} // namespace kestal::fw
