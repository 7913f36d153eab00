#pragma once

#include "framework/Component.h"

namespace kestal {

// The common switch of the app's audio components. The volume setting only
// switches a manager on and off; how loud it plays is the mixer's business.
//
// SetEnabled here is the audio switch: it hides the component's own switch,
// which callers reach as fw::Component::SetEnabled when they mean that.
class AudioManager : public fw::Component {
public:
    virtual void SetEnabled(bool turnOn) = 0;

    // Ignored when newVolume is (about) the current volume; otherwise the
    // manager is on exactly while the volume is above 0.
    void SetVolume(float newVolume);
    float GetVolume() const { return volume; }
    bool IsOn() const { return isOn; }

protected:
    bool isOn = true;
    float volume = 1;
};

} // namespace kestal
