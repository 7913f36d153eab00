#include "engine/SituationController.h"
#include "framework/GameObject.h"
#include "framework/ui/Image.h"
#include "situations/token/SituationToken.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tests/situations/SituationsOnTable.h"
#include "tests/support/PhoneLooks.h"
#include "tests/support/SceneDriver.h"

#include <gtest/gtest.h>
#include <iostream>
#include <string>

namespace kestal {
namespace {

// The shipped verbs' tokens among cards, as a player sees them on a phone
// held sideways: one idle, a visitor half way through a recipe with a card
// in its greedy ongoing slot, one in the last seconds of a recipe leading to
// a grand ending, one complete with its results counted, and a visitor's
// complete token with its collect button.
class SituationTokenPicturesSceneTest : public ::testing::TestWithParam<test::PhoneLook> {
protected:
    SituationTokenPicturesSceneTest()
        : driver({.screen = std::get<0>(GetParam())}), culture(std::get<1>(GetParam())),
          table(test::ShippedContentIn(culture), culture) {}

    test::SceneDriver driver;
    std::string culture;
    test::SituationsOnTable table;
};

TEST_P(SituationTokenPicturesSceneTest, TheTokensReadWellAtPhoneSize) {
    table.table.Place("health", 1, {-520, -170});
    table.table.Place("reason", 1, {-380, -170});
    table.table.Place("funds", 2, {-240, -170});

    table.Add("work", {-520, 90});

    auto& moth = table.Add("moth", {-260, 90}, SituationState::FreshlyStarted, "moth_hunger");
    table.Advance(0);
    ElementStackToken& ember = table.table.Place("ingredient_ember", 1, {-100, -170});
    moth.window->GetOngoingSlots().front()->AcceptStack(ember.SharedStack(),
                                                        Context(Context::ActionSource::PlayerDrag));
    moth.controller->OngoingSlotsOrStorageUpdated();
    table.Advance(15);

    SituationToken& study = *table.Add("study", {0, 90}).token;
    study.DisplayTimeRemaining(45, 4.2f, EndingFlavour::Grand);

    SituationToken& dream = *table.Add("dream", {260, 90}).token;
    dream.DisplayComplete();
    dream.SetCompletionCount(3);

    SituationToken& visitor =
        *table.Add("despond", {520, 90}, SituationState::Unstarted, "despond_dream").token;
    visitor.DisplayComplete();
    visitor.SetCompletionCount(1);

    driver.Frames(30);
    std::cout << "picture: " << driver.SavePicture("situation-tokens-" + culture) << "\n";
    EXPECT_NEAR(moth.token->countdownBar->FillAmount(), 0.5f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(PhonesAndCultures, SituationTokenPicturesSceneTest, test::PhoneLooks(),
                         test::PhoneLookName);

} // namespace
} // namespace kestal
