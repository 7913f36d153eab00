#include "content/compendium/Compendium.h"
#include "content/import/ContentImporter.h"
#include "content/model/Recipe.h"
#include "framework/Assets.h"
#include "framework/GameObject.h"
#include "situations/slots/OngoingSlotManager.h"
#include "situations/slots/RecipeSlot.h"
#include "situations/slots/StartingSlotsManager.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tests/situations/SlotsSceneTest.h"

#include <filesystem>
#include <map>

namespace kestal {
namespace {

using Pointer = test::SceneDriver::Pointer;

std::shared_ptr<Compendium> Shipped(const std::string& culture) {
    static std::map<std::string, std::shared_ptr<Compendium>> imported;
    std::shared_ptr<Compendium>& compendium = imported[culture];
    if (!compendium) {
        compendium = std::make_shared<Compendium>();
        fw::Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "resources");
        ContentImporter(culture).PopulateCompendium(*compendium);
    }
    return compendium;
}

struct PictureCase {
    const char* culture;
    test::SceneDriver::ScreenSize screen;
};

// The vigil's window as a player fills it: a desire in its slot has opened
// three more, two of them filled, so the grid runs to a second row; a card
// that fits the empty one is held over the table, lighting it.
class SlotPicturesSceneTest : public test::SlotsSceneTest, public ::testing::WithParamInterface<PictureCase> {
protected:
    SlotPicturesSceneTest()
        : SlotsSceneTest(Shipped(GetParam().culture), "vigil", GetParam().culture,
                         {.screen = GetParam().screen}) {}
};

TEST_P(SlotPicturesSceneTest, ASlotGridWithCardsAndChildSlots) {
    // The primary slot is named by its label, in the culture's words.
    PutInSlot("ascensionpowera", 1, window->Starting().PrimarySlot()->Owner().Name());
    driver.AdvanceGameTime(0.5);
    PutInSlot("ingredient_ember", 1, "childslot of ascensionpowera - offering");
    PutInSlot("hireling_porter", 1, "childslot of ascensionpowera - witness");
    table.Place("ingredient_ash", 2, {-420, -60});
    ElementStackToken& lore = table.Place("glasssight", 1, {-560, 120});
    driver.DragAndHold(&lore.Owner(), fw::Vec2{360, 220}, Pointer::Finger());
    driver.AdvanceGameTime(0.3);
    driver.SavePicture(std::string("slot-grid-") + GetParam().culture);
    driver.Release(Pointer::Finger());
}

// A running vigil: its slot (greedy, still empty), the ring a little past
// half way in the flavour's colour, the cards it keeps and the decks it
// draws from.
TEST_P(SlotPicturesSceneTest, ARunningRecipesSlotCountdownAndStores) {
    Recipe vigil;
    vigil.Id = "vigil_picture";
    auto tend = std::make_shared<SlotSpecification>("tend");
    tend->Label = window->Starting().PrimarySlot()->GoverningSlotSpecification()->Label;
    tend->Greedy = true;
    vigil.SlotSpecifications = {tend};
    vigil.DeckEffects = {{"tidings", 1}, {"dreamscapes", 3}};
    window->advanceHeartOnOngoing = false;
    window->SetOngoing(vigil);
    ElementStacks stored;
    for (const char* id : {"ascensionpowera", "ingredient_ember", "hireling_porter"}) {
        stored.push_back(table.Place(id, 1, {-420, -60}).SharedStack());
    }
    stored.push_back(table.Place("ingredient_ash", 2, {-420, -60}).SharedStack());
    // Shown as the window shows its storage (the rules are not running here).
    window->Ongoing().ShowStoredAspects(stored);
    window->DisplayTimeRemaining(60, 26.5f, EndingFlavour::None);
    driver.AdvanceGameTime(0.3);
    driver.SavePicture(std::string("slot-running-") + GetParam().culture);
}

std::vector<PictureCase> Cases() {
    std::vector<PictureCase> cases;
    for (const char* culture : {"en", "ru", "zh-hans"}) {
        for (const auto& screen : test::SceneDriver::PhoneScreens()) {
            cases.push_back({culture, screen});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cultures, SlotPicturesSceneTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<PictureCase>& testInfo) {
                             std::string name = testInfo.param.culture;
                             std::erase(name, '-');
                             return name + "_" + std::to_string(testInfo.param.screen.width);
                         });

} // namespace
} // namespace kestal
