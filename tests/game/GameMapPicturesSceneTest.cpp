/*
 * Takes pictures of the shipped game's table and of its Grove map for each phone look, and checks
 * only that the map opened. Screen size and culture come from the test parameter and are applied
 * in the constructor, before Start builds the scene.
 */
#include "content/compendium/Compendium.h"
#include "content/language/LanguageManager.h"
#include "content/services/Registry.h"
#include "engine/SituationController.h"
#include "engine/SituationsCatalogue.h"
#include "game/GameSceneTemplate.h"
#include "game/TabletopManager.h"
#include "seams/ISituationAnchor.h"
#include "tests/game/GameSceneTest.h"
#include "tests/support/PhoneLooks.h"
#include "tests/support/TableOptionsStandIn.h"
#include "viewkit/TableZoomLock.h"

#include <string>

namespace kestal::test {
namespace {

// The shipped game's table, with its marked place, and its map with the
// Grove dealt, on a phone in a culture.
class GameMapPicturesSceneTest : public GameSceneTest, public ::testing::WithParamInterface<PhoneLook> {
protected:
    GameMapPicturesSceneTest() {
        GameSceneTemplate::RegisterScene(GameSceneTemplate::SituationsFromTemplates(),
                                         {TableOptionsStandIn::Join});
        driver.Resize(std::get<0>(GetParam()));
        LanguageManager::SetLanguage(Culture());
        // Keeps the base fixture from registering its own content, so the shipped content below
        // stays in use.
        registerContent = false;
        Registry().Register<ICompendium>(ShippedContentIn(Culture()));
    }
    // The test ends with the map still open, so the zoom lock it holds has to be cleared here.
    ~GameMapPicturesSceneTest() override { TableZoomLock::ResetForTests(); }

    const std::string& Culture() const { return std::get<1>(GetParam()); }
};

TEST_P(GameMapPicturesSceneTest, TheTableAndTheGroveDealt) {
    TabletopManager& manager = Start();
    driver.Frames(30);
    driver.SavePicture("game-views-table-" + Culture());

    SituationController& first = *manager.Services().situations->GetRegisteredSituations().front();
    // Opens the map directly for a registered situation, with no recipe to play through first.
    manager.ShowVoderuMap(first, *first.SituationToken().SceneObject(), PortalEffect::Grove);
    ASSERT_TRUE(manager.IsMapVisitOpen());
    Advance(2.5);
    driver.SavePicture("game-views-map-" + Culture());
}

INSTANTIATE_TEST_SUITE_P(Phones, GameMapPicturesSceneTest, PhoneLooks(), PhoneLookName);

} // namespace
} // namespace kestal::test
