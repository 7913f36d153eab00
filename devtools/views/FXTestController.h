#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"

#include <functional>
#include <string>
#include <vector>

namespace kestal::fw {
class GameObject;
class Text;
} // namespace kestal::fw

namespace kestal {

// A test bench for card effects: it plays each effect template in turn on a
// fresh copy of a sample card, for ever. An effect that brings a card in
// starts at once; any other waits a second, so the card is seen before it
// goes. After each effect the copies stay a while, then go, and the next
// one follows after a pause.
class FXTestController : public fw::Component {
public:
    static constexpr float StartDelay = 1.0f;

    // The effect templates, by the names they are spawned by.
    std::vector<std::string> testEffects;
    // Makes a fresh copy of the sample card where it is shown.
    std::function<fw::GameObject*()> makeTargetToken;
    float waitAfterFX = 3.0f;
    float pauseDuration = 1.0f;
    // The next effect to play.
    int effectNum = 0;
    fw::Ref<fw::GameObject> activeEffect;
    fw::Ref<fw::GameObject> activeToken;

    // Shows each effect's name as it starts; may be absent.
    fw::Ref<fw::Text> caption;
    // Raised as each effect starts, with its name.
    fw::Signal<const std::string&> effectStarted;

    void OnEnable() override;

private:
    fw::Task Cycle();
    // False when there is nothing to play.
    bool Spawn();
    void StartEffect();
    void CleanUp();
};

} // namespace kestal
