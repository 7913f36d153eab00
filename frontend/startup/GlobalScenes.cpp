/*
 * Registers the two service scenes with the builders that fill them, and equips other scenes with
 * the matching hooks. Register has to come before LoadBeforeStart, which asks for the scenes by
 * number alone. The startup scene builders call AddHooks first, so a scene opened directly still
 * gets its services.
 */
#include "frontend/startup/GlobalScenes.h"

#include "content/language/LanguageManager.h"
#include "engine/CoroutinesManager.h"
#include "framework/GameObject.h"
#include "framework/Scene.h"
#include "framework/Scenes.h"
#include "frontend/GlobalHook.h"
#include "frontend/SoundManager.h"
#include "frontend/SoundTable.h"
#include "frontend/startup/CanvasAnimation.h"
#include "platform/editions/MobileManager.h"
#include "platform/social/SocialManager.h"

namespace kestal {

namespace {

void BuildGlobal(fw::Scene& scene, bool withGamesService) {
    scene.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
    scene.CreateObject("SoundManager")->AddComponent<SoundManager>()->sounds = SoundTable::Load();
    fw::GameObject* mobile = scene.CreateObject("MobileManager");
    mobile->AddComponent<MobileManager>();
    if (withGamesService)
        mobile->AddComponent<SocialManager>();
    CanvasAnimation::Create();
}

void BuildGlobalOrvane(fw::Scene& scene) {
    // AddHooks hands this same object name to its second hook, so both places take it from the one
    // constant.
    scene.CreateObject(CoroutinesManager::OBJECT_NAME)->AddComponent<CoroutinesManager>();
}

} // namespace

void GlobalScenes::Register(bool withGamesService) {
    // The flag is captured by value because the builder can run after Register has returned.
    fw::Scenes::Register(GlobalNumber, Global,
                         [withGamesService](fw::Scene& scene) { BuildGlobal(scene, withGamesService); });
    fw::Scenes::Register(GlobalOrvaneNumber, GlobalOrvane, BuildGlobalOrvane);
}

void GlobalScenes::LoadBeforeStart() {
    fw::Scenes::LoadNow(GlobalNumber, fw::LoadMode::Additive);
    fw::Scenes::LoadNow(GlobalOrvaneNumber, fw::LoadMode::Additive);
}

void GlobalScenes::AddHooks(fw::Scene& scene) {
    fw::GameObject* hooks = scene.CreateObject("GlobalHooks");
    hooks->AddComponent<GlobalHook>();
    hooks->AddComponent<GlobalHook>(CoroutinesManager::OBJECT_NAME, GlobalOrvane);
}

} // namespace kestal
