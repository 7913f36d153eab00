#include "content/services/Registry.h"
#include "framework/GameObject.h"
#include "framework/SceneNumber.h"
#include "framework/Scenes.h"
#include "frontend/GameSceneAdditions.h"
#include "frontend/menu/MenuScreenController.h"
#include "frontend/startup/GlobalScenes.h"
#include "frontend/startup/LoadingAnimation.h"
#include "game/GameSceneTemplate.h"
#include "platform/service/LocalGamesService.h"
#include "platform/social/SocialManager.h"
#include "seams/ITabletopManager.h"
#include "tests/frontend/FrontEndScene.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

namespace kestal::test {
namespace {

using fw::SceneNumber;

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game scene as the binary builds it, with the front end's additions,
// reached from the signed-in service scenes the way the menu leaves them.
class GameSceneAdditionsSceneTest : public FrontEndScene {
protected:
    GameSceneAdditionsSceneTest() : FrontEndScene(true) {
        GameSceneTemplate::RegisterScene(GameSceneTemplate::SituationsFromTemplates(),
                                         GameSceneAdditions::All());
        RegisterShippedContent();
    }

    void SignIn() {
        GlobalScenes::LoadBeforeStart();
        driver.Frame();
        SocialManager::Instance()->StartConnection();
        ASSERT_TRUE(Until([] { return SocialManager::Instance()->processSaves; })) << "signed in, cloud read";
    }

    // Frames, and real time for the save writer's thread, until it holds.
    bool Until(const std::function<bool()>& holds) {
        for (int i = 0; i < 200 && !holds(); ++i) {
            driver.Frames(3);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return holds();
    }

    std::filesystem::path Snapshot() const {
        return data.Path() / LocalGamesService::FolderName / "snapshots" / "KestalSaves.data";
    }
};

// Left without the cloud store, the table saved only locally and Continue
// on another device (or after the local file was lost) had nothing to load.
TEST_F(GameSceneAdditionsSceneTest, ASaveOfTheRunIsCommittedToTheCloudCopy) {
    SignIn();
    fw::Scenes::Load(static_cast<int>(SceneNumber::GameScene));
    ASSERT_TRUE(RunUntilScene(SceneNumber::GameScene));
    driver.Frames(10);
    const std::shared_ptr<ITabletopManager> table = Registry().TryRetrieve<ITabletopManager>();
    ASSERT_NE(table, nullptr);
    table->ForceAutosave();
    ASSERT_TRUE(
        Until([this] { return std::filesystem::exists(SaveFile()) && !FileText(Snapshot()).empty(); }));
    EXPECT_EQ(FileText(Snapshot()), FileText(SaveFile()));
    EXPECT_TRUE(log.HasInfo("Cloud save successfully written"));
}

// The menu starts the spinner for the load; nothing on the table stopped it.
TEST_F(GameSceneAdditionsSceneTest, TheSpinnerTheMenuStartedStopsOnceTheTableStands) {
    Start(SceneNumber::MenuScene);
    ASSERT_TRUE(Until([] {
        const auto* menu = fw::GameObject::FindComponent<MenuScreenController>();
        return menu != nullptr && menu->canTakeInput;
    }));
    driver.Frames(20);
    driver.Tap("NewGame");
    ASSERT_TRUE(RunUntilScene(SceneNumber::GameScene));
    driver.Frames(2);
    EXPECT_FALSE(LoadingAnimation::Instance()->IsShown());
}

} // namespace
} // namespace kestal::test
