#include "content/language/LanguageManager.h"
#include "game/TabletopManager.h"
#include "tests/game/GameSceneTest.h"

#include <string>

namespace kestal::test {
namespace {

class GamePicturesSceneTest : public GameSceneTest, public ::testing::WithParamInterface<const char*> {};

// The table's own controls and notices at both phone shapes, with the
// autosave notice showing.
TEST_P(GamePicturesSceneTest, TheTableAtPhoneShapes) {
    LanguageManager::SetLanguage(GetParam());
    TabletopManager& manager = Start();
    for (const SceneDriver::ScreenSize screen : SceneDriver::PhoneScreens()) {
        driver.Resize(screen);
        manager.ForceAutosave();
        FinishSaves();
        Advance(0.5);
        driver.SavePicture(std::string("game-table-") + GetParam());
    }
}

INSTANTIATE_TEST_SUITE_P(Cultures, GamePicturesSceneTest, ::testing::Values("en", "ru", "zh-hans"));

} // namespace
} // namespace kestal::test
