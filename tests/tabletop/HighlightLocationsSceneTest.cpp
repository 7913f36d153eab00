/*
 * Checks when a place on the table's cloth shows its label and picture, and when it glows. Being
 * in play, on the table or in a situation's storage, brings up the label and picture, while
 * hovering the card adds the glow and a sound. The fixture registers a tabletop manager whose
 * totals a test can add to, builds the places on the cloth and ties them to the table's stack
 * managers. The tests then change cards, totals or the pointer and read the state of the images.
 */
#include "content/services/Registry.h"
#include "engine/AspectsInPlay.h"
#include "framework/GameObject.h"
#include "framework/ui/Image.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/highlights/HighlightLocation.h"
#include "tabletop/highlights/HighlightLocationsController.h"
#include "tabletop/highlights/HighlightLocationsTemplate.h"
#include "tests/support/CardTable.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/SceneDriver.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace kestal {
namespace {

std::shared_ptr<Compendium> PlacesContent() {
    test::CompendiumBuilder content;
    content.AddElement("generichq").Label = "A Loft over the Chandlery";
    content.AddElement("ash");
    content.AddElement("dropzone");
    return content.Build();
}

// The scene table's totals, with cards that lie only in some situation's
// storage added to what is extant.
class StorageTabletopManager : public test::FakeTabletopManager {
public:
    explicit StorageTabletopManager(test::CardTable& table)
        : test::FakeTabletopManager(table.compendium, *table.situations),
          _inPlay(table.Table().GetElementStacksManager(), *table.stackManagers, *table.situations) {}
    // The extant totals are copied before the stored cards are added, so repeated calls do not
    // pile up. The totals for the table itself are passed on without the stored cards.
    AspectsInContext GetAspectsInContext(std::shared_ptr<const IAspectsDictionary> inSituation) override {
        auto extant = std::make_shared<AspectsDictionary>(*_inPlay.Extant());
        extant->CombineAspects(inStorage);
        return {std::move(inSituation), _inPlay.OnTable(), extant};
    }
    AspectsDictionary inStorage;

private:
    AspectsInPlay _inPlay;
};

class HighlightLocationsSceneTest : public ::testing::Test {
protected:
    HighlightLocationsSceneTest() : table(PlacesContent(), "ru") {
        Registry registry;
        registry.Register<ITabletopManager>(storage);
        fw::GameObject& cloth = *table.Table().Owner().FindChild("Background");
        places = &HighlightLocationsTemplate::Build(cloth);
        // shared_from_this joins the ownership the component already has; a new shared_ptr made
        // from the raw pointer would delete it a second time.
        registry.Register<HighlightLocationsController>(
            std::static_pointer_cast<HighlightLocationsController>(places->shared_from_this()));
        places->Initialise(*table.stackManagers);
        driver.Frame();
    }

    // The template builds a single place, the one for generichq, so the front one is the loft.
    HighlightLocation& Loft() const { return *places->Locations().front(); }
    // This tells whether the image's object is active, not how opaque it is, so a glow that is
    // still fading in already counts as shown.
    bool Shows(const fw::Ref<fw::Image>& image) const { return image->Owner().IsActiveInHierarchy(); }
    float Alpha(const fw::Ref<fw::Image>& image) const { return image->Tint().a; }
    int Highlights() const {
        return static_cast<int>(std::count(table.sounds->played.begin(), table.sounds->played.end(),
                                           std::string("HighlightLocation")));
    }

    test::SceneDriver driver;
    test::CardTable table;
    std::shared_ptr<StorageTabletopManager> storage = std::make_shared<StorageTabletopManager>(table);
    HighlightLocationsController* places = nullptr;
};

TEST_F(HighlightLocationsSceneTest, HoveringTheCardLightsItsPlaceOverHalfASecondAndLeavingPutsItOut) {
    EXPECT_FALSE(Shows(Loft()._glowMarker));
    EXPECT_FALSE(Shows(Loft()._label));
    ElementStackToken& loft = table.Place("generichq", 1, {300, -100});
    driver.Frame();
    // Placed, the card is present: the label and the picture show, no glow.
    EXPECT_TRUE(Shows(Loft()._label));
    EXPECT_TRUE(Shows(Loft()._domicile));
    EXPECT_FALSE(Shows(Loft()._glowMarker));

    driver.MoveTo(loft.Owner().Name().c_str());
    EXPECT_EQ(Highlights(), 1);
    EXPECT_TRUE(Shows(Loft()._glowMarker));
    // The whole fade takes about thirty frames. At an even 1/30 a frame, 14 frames give about
    // 0.47, and the leeway of 0.05 also covers a frame spent on the move itself.
    driver.Frames(14);
    EXPECT_NEAR(Alpha(Loft()._glowMarker), 0.5f, 0.05f);
    driver.Frames(16);
    EXPECT_FLOAT_EQ(Alpha(Loft()._glowMarker), 1.0f);
    driver.SavePicture("highlight-location-lit-ru");

    // The glow goes with the pointer, but the label stays because the card is still in play.
    driver.MoveTo(fw::Vec2{100, 600});
    EXPECT_FALSE(Shows(Loft()._glowMarker));
    EXPECT_TRUE(Shows(Loft()._label));

    // Gone from play, the place is dark.
    loft.Retire(CardVFX::None);
    driver.Frame();
    EXPECT_FALSE(Shows(Loft()._label));
    EXPECT_FALSE(Shows(Loft()._domicile));
}

TEST_F(HighlightLocationsSceneTest, ACardOnlyInStorageShowsItsPlaceAndAnotherCardLightsNothing) {
    storage->inStorage = AspectsDictionary{{"generichq", 1}};
    // Writing the totals directly moves no stack, so the controller has to be told by hand that
    // something changed.
    places->NotifyStacksChanged();
    driver.Frame();
    EXPECT_TRUE(Shows(Loft()._label));
    EXPECT_TRUE(Shows(Loft()._domicile));

    ElementStackToken& ash = table.Place("ash", 1, {300, -100});
    driver.Frame();
    driver.MoveTo(ash.Owner().Name().c_str());
    EXPECT_EQ(Highlights(), 0);
    EXPECT_FALSE(Shows(Loft()._glowMarker));
}

TEST_F(HighlightLocationsSceneTest, OnlyTheFirstPlaceForACardIsUsedAndHidingTwiceIsHarmless) {
    fw::GameObject* twin = fw::GameObject::Create("Twin", &places->Owner());
    auto* second = twin->AddComponent<HighlightLocation>();
    // The twin asks for the same element as the loft, so it is not taken in and the count stays at
    // 1.
    second->HighlightWhileElementIdInteracting = "generichq";
    places->AddHighlightLocation(*second);
    EXPECT_EQ(places->Locations().size(), 1u);

    places->ActivateOnlyMatchingHighlightLocation("generichq");
    EXPECT_TRUE(Loft().HighlightingForInteraction());
    EXPECT_FALSE(second->HighlightingForInteraction());
    places->DeactivateMatchingHighlightLocation("generichq");
    places->DeactivateMatchingHighlightLocation("generichq");
    places->DeactivateMatchingHighlightLocation("unknown");
    // No generichq is in play here, so nothing keeps the label up once the highlight ends, unlike
    // in the hover test, where the card still lay on the table.
    EXPECT_FALSE(Shows(Loft()._label));
}

} // namespace
} // namespace kestal
