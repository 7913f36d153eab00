#include "framework/GameObject.h"
#include "framework/Time.h"
#include "framework/ui/Image.h"
#include "tabletop/IntermittentAnimatableController.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/support/CardTable.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/SceneDriver.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestal {
namespace {

std::shared_ptr<Compendium> StirringContent() {
    test::CompendiumBuilder content;
    // The two elements with frames of art in our resources, and one without.
    content.AddElement("ingredient_ember");
    content.AddElement("summon_embermoth");
    content.AddElement("ash");
    content.AddElement("dropzone");
    return content.Build();
}

// The ambient animation over a minute of play, checked every 0.4 s as the
// game scene's frame step would, noting each animation and its time.
class IntermittentAnimatableSceneTest : public ::testing::Test {
protected:
    IntermittentAnimatableSceneTest() : table(StirringContent()) {
        ambient = fw::GameObject::Create("Ambient")->AddComponent<IntermittentAnimatableController>();
    }

    void Run(double seconds) {
        ambient->Initialise(table.Table().GetElementStacksManager(), *table.situations);
        double scheduled = ambient->NextAnimTime();
        // A long frame, then a short one: an animation begun after it shows
        // its first frame of art (a frame longer than the animation would
        // run past its end at once).
        for (double elapsed = 0; elapsed < seconds; elapsed += 0.4) {
            driver.Frames(1, 0.3);
            driver.Frames(1, 0.1);
            ambient->CheckForCardAnimations();
            if (ambient->NextAnimTime() != scheduled) {
                gaps.push_back(ambient->NextAnimTime() - scheduled);
                scheduled = ambient->NextAnimTime();
            }
            // A card whose art shows a frame of its flip-book began to stir.
            for (ElementStackToken* card : Cards())
                if (card->artwork->OverrideSprite())
                    animated.push_back(card->EntityId());
        }
    }

    std::vector<ElementStackToken*> Cards() const {
        std::vector<ElementStackToken*> cards;
        for (const char* id : {"ingredient_ember", "summon_embermoth", "ash"})
            for (ElementStackToken* card : table.CardsOnTable(id))
                cards.push_back(card);
        return cards;
    }

    test::SceneDriver driver;
    test::CardTable table;
    IntermittentAnimatableController* ambient = nullptr;
    std::vector<double> gaps;
    std::vector<std::string> animated;
};

TEST_F(IntermittentAnimatableSceneTest, TwoCardsStirInTurnEveryFourToSixSeconds) {
    table.Place("ingredient_ember", 1, {-200, 0});
    table.Place("summon_embermoth", 1, {0, 0});
    table.Place("ash", 1, {200, 0});
    Run(60);
    ASSERT_GE(animated.size(), 9u);
    EXPECT_EQ(animated.size(), gaps.size());
    for (double gap : gaps) {
        EXPECT_GE(gap, 4.0 - 0.4);
        EXPECT_LE(gap, 6.0 + 0.4);
    }
    for (size_t index = 1; index < animated.size(); ++index) {
        EXPECT_NE(animated[index], animated[index - 1]);
        EXPECT_NE(animated[index], "ash");
    }
}

TEST_F(IntermittentAnimatableSceneTest, ALoneCardStirsOnceAndThenWaitsForAnother) {
    table.Place("ingredient_ember", 1, {-200, 0});
    Run(20);
    EXPECT_EQ(ambient->LastAnimId(), "ingredient_ember");
    EXPECT_EQ(animated, std::vector<std::string>{"ingredient_ember"});
    EXPECT_GE(gaps.size(), 3u);
}

} // namespace
} // namespace kestal
