/*
 * Loads the configured scene additively on creation, unless the watched object or the scene is
 * present.
 */
#include "frontend/GlobalHook.h"

#include "framework/GameObject.h"
#include "framework/Scenes.h"

namespace kestal {

void GlobalHook::OnCreate() {
    if (fw::GameObject::Find(_watchedObject) == nullptr && !fw::Scenes::IsLoaded(_sceneToLoad))
        fw::Scenes::Load(_sceneToLoad, fw::LoadMode::Additive);
}

} // namespace kestal
