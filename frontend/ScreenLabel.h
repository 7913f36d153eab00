#pragma once

#include "framework/Component.h"
#include "framework/Signal.h"

#include <string>

namespace kestal {

// Shows a string id of the current culture on the text of its object, in
// that culture's font, and again whenever the language changes while it is
// switched on. An empty id leaves the text alone.
class ScreenLabel : public fw::Component {
public:
    const std::string& LocLabel() const { return _locLabel; }
    // Shows the id's text at once.
    void SetLocLabel(std::string locLabel);

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void Refresh();

private:
    std::string _locLabel;
    fw::Connection _languageChanged;
};

} // namespace kestal
