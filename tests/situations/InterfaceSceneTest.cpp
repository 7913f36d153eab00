/*
 * Builds and tears down the scene that the interface tests run in. The constructor clears the
 * process-wide services, points storage and assets at their folders, creates the language manager,
 * loads English and makes the canvas last. The destructor clears the services again, so one test's
 * state does not reach the next. Imported content is the exception: it stays cached per culture
 * and is shared between tests.
 */
#include "tests/situations/InterfaceSceneTest.h"

#include "content/compendium/Compendium.h"
#include "content/import/ContentImporter.h"
#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "content/services/Config.h"
#include "content/services/KestalUtility.h"
#include "content/services/Registry.h"
#include "engine/SoundEffects.h"
#include "framework/Assets.h"
#include "framework/GameObject.h"
#include "framework/PersistentData.h"
#include "framework/StoredSettings.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasScaler.h"
#include "framework/ui/UiRect.h"
#include "situations/aspects/AspectsDisplayTemplate.h"
#include "situations/notifier/NotifierTemplate.h"
#include "viewkit/ResourcesManager.h"

#include <map>
#include <random>

namespace kestal::test {

namespace {

// The screen-size scale times the player's interface size, as the game's
// canvas scaler gives it.
class InterfaceScaler : public fw::CanvasScaler {
public:
    float interfaceScale = 1;
    // With height matched, a screen 1080 high gets 1 from the base class and ends at 1.25 for an
    // interface scale of 1.25. The base call has to come first, since the factor it sets is the
    // one multiplied.
    void HandleScaleWithScreenSize() override {
        fw::CanvasScaler::HandleScaleWithScreenSize();
        if (fw::Canvas* canvas = TargetCanvas()) {
            canvas->SetScaleFactor(canvas->ScaleFactor() * interfaceScale);
        }
    }
};

std::filesystem::path Resources() {
    return std::filesystem::path(KESTAL_SOURCE_DIR) / "resources";
}

void ResetServices() {
    Registry::ResetForTests();
    Config::ResetForTests();
    KestalUtility::ResetForTests();
    LanguageTable::ResetForTests();
    LanguageManager::ResetForTests();
    ResourcesManager::ResetForTests();
    SoundEffects::ResetForTests();
    fw::StoredSettings::ResetForTests();
    fw::Assets::ResetForTests();
}

} // namespace

InterfaceSceneTest::InterfaceSceneTest(SceneDriver::Options options) : driver(options) {
    // The random suffix keeps test programs that run side by side out of each other's files.
    _dataFolder = std::filesystem::temp_directory_path() /
                  ("kestal-situations-test-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(_dataFolder);
    ResetServices();
    fw::PersistentData::SetFolder(_dataFolder);
    fw::Assets::SetRoot(Resources());
    SoundEffects::SetPlayer(sounds);
    fw::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
    UseCulture("en");
    NotifierTemplate::Register();
    AspectsDisplayTemplate::Register();
    MakeCanvas();
}

InterfaceSceneTest::~InterfaceSceneTest() {
    ResetServices();
    fw::PersistentData::ResetForTests();
    // With an error code, remove_all does not throw when a file cannot be removed; an exception
    // leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(_dataFolder, ignored);
}

void InterfaceSceneTest::UseCulture(const std::string& culture) {
    LanguageManager::SetLanguage(culture);
    Registry().Register<ICompendium>(ShippedContent(culture));
}

fw::GameObject* InterfaceSceneTest::MakeCanvas(float interfaceScale) {
    if (canvas != nullptr) {
        canvas->DestroyNow();
    }
    canvas = fw::GameObject::Create("Interface");
    canvas->AddComponent<fw::UiRect>();
    canvas->AddComponent<fw::Canvas>();
    auto* scaler = canvas->AddComponent<InterfaceScaler>();
    scaler->referenceResolution = ReferenceSize;
    scaler->matchWidthOrHeight = 1.0f;
    scaler->interfaceScale = interfaceScale;
    // Called by hand once the settings above are in, so the factor is right before anything is
    // built on the canvas.
    scaler->HandleScaleWithScreenSize();
    return canvas;
}

std::shared_ptr<Compendium> InterfaceSceneTest::ShippedContent(const std::string& culture) {
    static std::map<std::string, std::shared_ptr<Compendium>> shipped;
    // A reference into the map, so assigning to it below fills the cache. Later tests in the same
    // culture get the same object, and a change made to it would carry over to them.
    std::shared_ptr<Compendium>& compendium = shipped[culture];
    if (!compendium) {
        compendium = std::make_shared<Compendium>();
        ContentImporter(culture).PopulateCompendium(*compendium);
    }
    return compendium;
}

} // namespace kestal::test
