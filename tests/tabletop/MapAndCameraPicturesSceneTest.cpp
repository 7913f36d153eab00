/*
 * Plays two short scenes with the shipped content, a pinch zoom on a table card and a Grove visit
 * on the map, and saves a picture of each. The fixture runs both for each phone look, whose first
 * part sets the screen and whose second sets the culture for the content, the table and the
 * picture's name. Each scene adds its own objects to the live table, runs time until the view has
 * settled, and makes a brief check before or after that.
 */
#include "content/compendium/Compendium.h"
#include "content/services/Registry.h"
#include "engine/Character.h"
#include "engine/DeckInstance.h"
#include "framework/GameObject.h"
#include "tabletop/camera/CameraZoomTest.h"
#include "tabletop/camera/TableCamera.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/highlights/HighlightLocationsController.h"
#include "tabletop/highlights/HighlightLocationsTemplate.h"
#include "tabletop/map/IMapVisitHost.h"
#include "tabletop/map/MapController.h"
#include "tabletop/map/MapTemplate.h"
#include "tabletop/map/MapVisit.h"
#include "tests/support/CardTable.h"
#include "tests/support/PhoneLooks.h"
#include "tests/support/SceneDriver.h"
#include "viewkit/TableZoomLock.h"

#include <gtest/gtest.h>
#include <string>

namespace kestal {
namespace {

// The table's own fade is the game scene's; here the cloth is switched off.
class PictureHost : public IMapVisitHost {
public:
    explicit PictureHost(fw::GameObject& level) : _level(level) {}
    void CloseAllSituationWindowsInstantly() override {}
    void LockToPause(bool) override {}
    void PauseWithFlash() override {}
    void PlayVoderuMusic() override {}
    void PlayTableMusic() override {}
    // Switches off the object it was given, here the table's owner; the parent that the map is
    // built on stays active.
    void ShowTable(bool show) override { _level.SetActive(show); }
    void ReceiveFromMap(ElementStackToken*, const std::string&) override {}

private:
    fw::GameObject& _level;
};

// The shipped table and map on a phone, in a culture.
class MapAndCameraPicturesSceneTest : public ::testing::TestWithParam<test::PhoneLook> {
protected:
    // Members start in declaration order, so the driver has the phone's screen in place before the
    // table is built.
    MapAndCameraPicturesSceneTest()
        : driver({.screen = std::get<0>(GetParam())}),
          table(test::ShippedContentIn(std::get<1>(GetParam())), std::get<1>(GetParam())) {}
    // The zoom lock is global, and the Grove test ends with the visit still open, so a hold left
    // by it would carry over into the next test.
    ~MapAndCameraPicturesSceneTest() override { TableZoomLock::ResetForTests(); }

    std::string Name(const std::string& state) const { return state + "-" + std::get<1>(GetParam()); }
    fw::GameObject& TableRoot() const { return *table.Table().Owner().Parent(); }

    test::SceneDriver driver;
    test::CardTable table;
};

TEST_P(MapAndCameraPicturesSceneTest, TheTableZoomedInAboutTheLoftWithItsPlaceLit) {
    fw::GameObject& cloth = *table.Table().Owner().FindChild("Background");
    auto& places = HighlightLocationsTemplate::Build(cloth);
    Registry().Register<HighlightLocationsController>(
        std::static_pointer_cast<HighlightLocationsController>(places.shared_from_this()));
    places.Initialise(*table.stackManagers);
    ElementStackToken& loft = table.Place("generichq", 1, {-150, 40});
    table.Place("loc_bookstall", 1, {0, 40});
    table.Place("ingredient_ember", 1, {150, 40});
    TableCamera camera = TableCamera::Attach(TableRoot());
    driver.Frame();
    const float before = camera.zoom->FieldOfView();
    // The fingers spread from 150 to 420 apart, 2.8 times as far. Zooming in narrows the field of
    // view, hence the smaller value expected next.
    driver.Pinch(*driver.ScreenPoint(loft.Owner()), 150, 420);
    EXPECT_LT(camera.zoom->FieldOfView(), before);
    driver.MoveTo(loft.Owner().Name().c_str());
    driver.Frames(40);
    driver.SavePicture(Name("table-zoomed"));
}

TEST_P(MapAndCameraPicturesSceneTest, TheGroveDealtOnTheMap) {
    auto character = std::make_shared<Character>(nullptr);
    for (const auto& deck : table.compendium->GetAllDeckSpecs()) {
        auto instance = std::make_shared<DeckInstance>(deck);
        instance->Reset();
        character->DeckInstances().push_back(instance);
    }
    Registry().Register<Character>(character);
    ElementStackToken& origin = table.Place("generichq", 1, {-300, -200});
    MapTemplate::Built map = MapTemplate::Build(TableRoot());
    PictureHost host(table.Table().Owner());
    MapVisit visit(host, *map.controller, *map.container);
    driver.Frame();
    ASSERT_TRUE(visit.ShowVoderuMap(origin.Owner(), PortalEffect::Grove));
    // Just over the two seconds the map takes to open, so the picture shows it settled.
    driver.AdvanceGameTime(2.5);
    int dealt = 0;
    // Cards() can hold empty slots, so its size alone would not tell how many were dealt.
    for (const auto& card : map.controller->Cards())
        dealt += card ? 1 : 0;
    EXPECT_EQ(dealt, 3);
    driver.SavePicture(Name("map-grove"));
}

INSTANTIATE_TEST_SUITE_P(Phones, MapAndCameraPicturesSceneTest, test::PhoneLooks(), test::PhoneLookName);

} // namespace
} // namespace kestal
