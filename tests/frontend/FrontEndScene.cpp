/*
 * Sets up the front end for scene tests and gives them ways to start a scene, wait for one and
 * read what is on screen. The constructor points the app at the fixture's own data folder and the
 * source tree's resources, then registers the scenes. Much of this state is static and shared by
 * the whole process, so the destructor resets it for the next test. Content and stored state have
 * to be ready before Start loads the scene that reads them.
 */
#include "tests/frontend/FrontEndScene.h"

#include "content/compendium/Compendium.h"
#include "content/import/ContentImporter.h"
#include "content/services/Registry.h"
#include "framework/Assets.h"
#include "framework/GameObject.h"
#include "framework/PersistentData.h"
#include "framework/Scene.h"
#include "framework/Scenes.h"
#include "framework/Time.h"
#include "framework/ui/Button.h"
#include "framework/ui/Text.h"
#include "frontend/FrontEndScenes.h"
#include "frontend/SoundManager.h"
#include "frontend/startup/CanvasAnimation.h"
#include "frontend/startup/GlobalScenes.h"
#include "frontend/startup/LoadingAnimation.h"
#include "platform/social/SocialManager.h"
#include "saves/GameSaveManager.h"
#include "tests/support/StaticServices.h"

#include <fstream>
#include <map>

namespace kestal::test {

namespace {

// These classes keep static state of their own beyond the shared services. Another one of that
// kind needs its reset added here, or its state leaks into the next test.
void ResetFrontEnd() {
    ResetStaticServices();
    SoundManager::ResetForTests();
    SocialManager::ResetForTests();
    LoadingAnimation::ResetForTests();
    CanvasAnimation::ResetForTests();
}

} // namespace

FrontEndScene::FrontEndScene(bool withGamesService) {
    fw::PersistentData::SetFolder(data.Path());
    fw::Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "resources");
    FrontEndScenes::Register(withGamesService);
    fw::Scenes::Register(static_cast<int>(fw::SceneNumber::GameScene),
                         std::string(fw::SceneNameOf(fw::SceneNumber::GameScene)),
                         [](fw::Scene& scene) { scene.CreateObject("GameStandIn"); });
}

// The body runs before the members are destroyed, so the resets happen while they still exist.
FrontEndScene::~FrontEndScene() {
    ResetFrontEnd();
}

std::shared_ptr<ICompendium> FrontEndScene::RegisterShippedContent(const std::string& culture) {
    // Importing is done once per culture and process. Tests share the cached result, so none
    // should change it.
    static std::map<std::string, std::shared_ptr<Compendium>> imported;
    std::shared_ptr<Compendium>& compendium = imported[culture];
    if (!compendium) {
        compendium = std::make_shared<Compendium>();
        ContentImporter(culture).PopulateCompendium(*compendium);
    }
    // Done on every call, because the cache outlives a test while its registration need not.
    Registry().Register<ICompendium>(compendium);
    return compendium;
}

void FrontEndScene::Start(fw::SceneNumber scene) {
    // Has to run before the first scene loads; the frame afterwards lets the load take effect.
    GlobalScenes::LoadBeforeStart();
    fw::Scenes::Load(static_cast<int>(scene));
    driver.Frame();
}

bool FrontEndScene::InScene(fw::SceneNumber scene) const {
    return fw::Scenes::ActiveNumber() == static_cast<int>(scene);
}

bool FrontEndScene::RunUntilScene(fw::SceneNumber scene, double maxSeconds) {
    const double until = fw::Time::RealSinceStart() + maxSeconds;
    // A tenth of a second at a time: a run draws only its last frame.
    while (!InScene(scene) && fw::Time::RealSinceStart() < until)
        driver.Frames(6);
    // Asked again after the loop, so a scene reached in the last batch counts even if the time is
    // up. False means the time ran out.
    return InScene(scene);
}

std::filesystem::path FrontEndScene::SaveFile() const {
    return GameSaveManager::GetGameSaveLocation(0);
}

// Replaces the slot's file with the text as given, without checking that it is valid JSON.
void FrontEndScene::WriteSave(const std::string& json) const {
    std::ofstream(SaveFile()) << json;
}

void FrontEndScene::ControlService(const std::string& json) const {
    const std::filesystem::path folder = data.Path() / "games-service";
    // Opening a stream does not create folders, so this comes first.
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "control.json") << json;
}

// A missing object and one without text give different marks, so a failed comparison tells which
// it was, and an empty result means the text really is empty. The object's own text comes before
// that of a child named "Text".
std::string FrontEndScene::TextOf(std::string_view path) const {
    fw::GameObject* object = driver.Find(path);
    if (object == nullptr)
        return "<missing " + std::string(path) + ">";
    if (auto* text = object->Get<fw::Text>())
        return text->GetText();
    if (fw::GameObject* child = object->FindChild("Text"))
        if (auto* text = child->Get<fw::Text>())
            return text->GetText();
    return "<no text in " + std::string(path) + ">";
}

// An inactive parent hides the object too, even if its own flag is on.
bool FrontEndScene::Shown(std::string_view path) const {
    fw::GameObject* object = driver.Find(path);
    return object != nullptr && object->IsActiveInHierarchy();
}

// False for a missing object and for one without a button, as well as for a disabled button.
bool FrontEndScene::Interactable(std::string_view path) const {
    fw::GameObject* object = driver.Find(path);
    auto* button = object ? object->Get<fw::Button>() : nullptr;
    return button != nullptr && button->IsInteractable();
}

} // namespace kestal::test
