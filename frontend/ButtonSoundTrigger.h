#pragma once

#include "framework/ui/Button.h"
#include "frontend/SoundTrigger.h"

namespace kestal {

// Gives the button on its object a click sound and a hover sound.
class ButtonSoundTrigger : public WidgetSoundTrigger<fw::Button> {
public:
    std::string soundFXName = "UIButtonClick";

    void OnStart() override;
};

} // namespace kestal
