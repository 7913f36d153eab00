#pragma once

#include "framework/Component.h"

#include <string>

namespace kestal {

// Placed in every scene: loads an additive scene of persistent services
// once, unless the object that scene brings already exists. By default it
// watches for "LanguageManager" and loads "Global"; the task host's hook is
// AddComponent<GlobalHook>("CoroutinesManager", "GlobalOrvane").
class GlobalHook : public fw::Component {
public:
    GlobalHook() : GlobalHook("LanguageManager", "Global") {}
    GlobalHook(std::string watchedObject, std::string sceneToLoad)
        : _watchedObject(std::move(watchedObject)), _sceneToLoad(std::move(sceneToLoad)) {}

    void OnCreate() override;

private:
    std::string _watchedObject;
    std::string _sceneToLoad;
};

} // namespace kestal
