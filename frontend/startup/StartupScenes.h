#pragma once

namespace kestal {

// The scenes the app walks through before the menu: the storage check (0),
// the logo (1) and the quote (2), which loads the menu behind it.
struct StartupScenes {
    // Its black cover fades away over this, and back over the next.
    static constexpr float QuoteFadeOutSeconds = 0.5f;
    static constexpr float QuoteFadeInSeconds = 0.3f;

    static void Register();
};

} // namespace kestal
