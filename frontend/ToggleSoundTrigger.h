#pragma once

#include "framework/ui/Toggle.h"
#include "frontend/SoundTrigger.h"

namespace kestal {

// Gives the toggle on its object a sound for turning on, one for turning off
// (none by default) and a hover sound.
class ToggleSoundTrigger : public WidgetSoundTrigger<fw::Toggle> {
public:
    std::string soundFXNameOn = "UIButtonClick";
    std::string soundFXNameOff;

    void OnStart() override;
};

} // namespace kestal
