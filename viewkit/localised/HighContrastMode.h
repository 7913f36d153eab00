#pragma once

namespace kestal {

// Whether the interface's texts are drawn in the high-contrast colours. The
// settings switch it; every localised widget restyles itself at once, since
// a switch is announced as a change of language.
class HighContrastMode {
public:
    static bool IsOn();
    static void Set(bool on);

    static void ResetForTests();
};

} // namespace kestal
