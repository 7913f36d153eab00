#pragma once

#include "framework/Component.h"
#include "framework/Signal.h"

namespace kestal {

// The base of the widgets that follow the culture: while switched on, each
// refreshes itself at once and again whenever the language changes (high
// contrast switching announces itself the same way). Nothing refreshes
// while the app has no language manager.
class LocalisedWidget : public fw::Component {
public:
    virtual void OnLanguageChanged() = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    LocalisedWidget() = default;

private:
    void Refresh();

    fw::Connection _languageChanged;
};

} // namespace kestal
