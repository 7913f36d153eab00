#include "engine/SituationController.h"
#include "engine/SituationCreationCommand.h"
#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"
#include "tabletop/Choreographer.h"
#include "tabletop/animation/TokenAnimation.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/Limbo.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/CardTable.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/VerbSituations.h"
#include "viewkit/GridSnapping.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iostream>

namespace kestal {
namespace {

using ::testing::ElementsAreArray;

std::shared_ptr<Compendium> PlacementContent() {
    test::CompendiumBuilder content;
    content.AddElement("ash");
    content.AddElement("stone");
    content.AddElement("dropzone");
    content.AddVerb("work");
    content.AddVerb("dream");
    content.AddLegacy("start");
    return content.Build();
}

class ChoreographerSceneTest : public ::testing::Test {
protected:
    ChoreographerSceneTest() : table(PlacementContent()) { driver.Frame(); }
    ~ChoreographerSceneTest() override { GridSnapping::ResetForTests(); }

    Choreographer& choreo() { return *table.choreographer; }
    static fw::Vec2 At(const DraggableToken& token) { return token.RectTransform().AnchoredPosition(); }

    test::SceneDriver driver;
    test::CardTable table;
};

// --- The search grid --------------------------------------------------------

struct TestPointsCase {
    const char* name;
    int startIteration;
    bool stackBothSides;
    std::size_t count;
    // The first candidates, as grid steps across and up.
    std::vector<fw::Vec2> firstSteps;
};

class GetTestPointsTest : public ::testing::TestWithParam<TestPointsCase> {};

TEST_P(GetTestPointsTest, CandidatesComeRowByRowInTheirOrder) {
    const TestPointsCase& c = GetParam();
    const auto points = Choreographer::GetTestPoints({0, 0, 0}, c.startIteration, 5, c.stackBothSides);
    ASSERT_EQ(points.size(), c.count);
    std::vector<fw::Vec2> first;
    for (std::size_t index = 0; index < c.firstSteps.size(); ++index)
        first.push_back(
            {points[index].x / Choreographer::GridStep.x, points[index].y / Choreographer::GridStep.y});
    EXPECT_THAT(first, ElementsAreArray(c.firstSteps));
}

INSTANTIATE_TEST_SUITE_P(
    Rings, GetTestPointsTest,
    ::testing::Values(
        // The same row right and left, then the row below from its middle.
        TestPointsCase{"BothSides",
                       1,
                       true,
                       120,
                       {{1, 0},
                        {-1, 0},
                        {2, 0},
                        {-2, 0},
                        {3, 0},
                        {-3, 0},
                        {4, 0},
                        {-4, 0},
                        {5, 0},
                        {-5, 0},
                        {0, -1},
                        {1, -1},
                        {-1, -1}}},
        // Right only: the same row from +2 (its +1 is the inner block) to
        // +11, then the row below from +1.
        TestPointsCase{"RightOnly",
                       1,
                       false,
                       120,
                       {{2, 0},
                        {3, 0},
                        {4, 0},
                        {5, 0},
                        {6, 0},
                        {7, 0},
                        {8, 0},
                        {9, 0},
                        {10, 0},
                        {11, 0},
                        {1, -1},
                        {2, -1}}},
        // A start ring of 3 leaves out the inner five by five.
        TestPointsCase{
            "StartRingThree", 3, true, 96, {{3, 0}, {-3, 0}, {4, 0}, {-4, 0}, {5, 0}, {-5, 0}, {3, -1}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// --- Free places --------------------------------------------------------------

TEST_F(ChoreographerSceneTest, TheWantedPointIsSnappedAndClampedOrTheFirstFreeCandidate) {
    const fw::Rect tableRect = table.Table().GetRect();
    ElementStackToken& card = table.Place("ash", 1, {0, 0});
    ElementStackToken& blocker = table.Place("stone", 1, {400, 300});

    // Empty: the point itself; snapped to the card grid when it is on.
    EXPECT_EQ(choreo().GetFreeTokenPosition(card, {-300, -200}), (fw::Vec2{-300, -200}));
    GridSnapping::SetGridSnapSize(1);
    EXPECT_EQ(choreo().GetFreeTokenPosition(card, {-290, -200}), (fw::Vec2{-240, -180}));
    GridSnapping::ResetForTests();

    // Outside the table: 0.2 inside its edge.
    const fw::Vec2 clamped = choreo().GetFreeTokenPosition(card, {tableRect.Max().x + 500, tableRect.y - 80});
    EXPECT_FLOAT_EQ(clamped.x, tableRect.Max().x - Choreographer::TableInset);
    EXPECT_FLOAT_EQ(clamped.y, tableRect.y + Choreographer::TableInset);

    // Blocked: candidates two steps either side still overlap the blocker
    // (110 wide); three steps to the right comes first.
    EXPECT_EQ(choreo().GetFreeTokenPosition(card, At(blocker), -1, true), (fw::Vec2{400 + 3 * 45, 300}));
    // With the right side blocked too, the left.
    ElementStackToken& right = table.Place("stone", 1, {400 + 3 * 45, 300});
    EXPECT_EQ(choreo().GetFreeTokenPosition(card, At(blocker), -1, true), (fw::Vec2{400 - 3 * 45, 300}));
    // Right only: past the second blocker.
    EXPECT_EQ(choreo().GetFreeTokenPosition(card, At(blocker), -1, false), (fw::Vec2{400 + 6 * 45, 300}));
    right.Retire(CardVFX::None);
    // The token being placed never blocks its own place.
    EXPECT_EQ(choreo().GetFreeTokenPosition(blocker, At(blocker)), At(blocker));
}

TEST_F(ChoreographerSceneTest, AFullTableGivesTheOriginAndAWarning) {
    const fw::Rect tableRect = table.Table().GetRect();
    // Cards edge to edge over the whole table.
    for (float x = tableRect.x + 55; x < tableRect.Max().x; x += 110)
        for (float y = tableRect.y + 85; y < tableRect.Max().y; y += 170)
            table.Place("stone", 1, {x, y});
    ElementStackToken& card = table.Place("ash", 1, {0, 0});
    test::CapturedLog log;
    EXPECT_EQ(choreo().GetFreeTokenPosition(card, {300, 200}), (fw::Vec2{0, 0}));
    EXPECT_TRUE(log.HasWarning("Choreographer: No legal tabletop position found for ash ("));
}

// --- Pushing aside ------------------------------------------------------------

TEST_F(ChoreographerSceneTest, ADropCoveringMostOfATokenPushesItAsideOverAFifthOfASecond) {
    ElementStackToken& under = table.Place("stone", 1, {0, 0});
    ElementStackToken& barely = table.Place("stone", 1, {600, 0});
    // 60% of 110 by 170 from the lower left is 66 by 102.
    ElementStackToken& dropped = table.Place("ash", 1, {30, 40});
    choreo().MoveAllTokensOverlappingWith(dropped);
    // This one's 60% ends exactly at the left edge of the next.
    ElementStackToken& edge = table.Place("ash", 1, {600 - 55 - 66 + 55, 0});
    choreo().MoveAllTokensOverlappingWith(edge);

    EXPECT_TRUE(under.IsBeingAnimated);
    EXPECT_FALSE(barely.IsBeingAnimated);
    driver.AdvanceGameTime(0.1);
    const fw::Vec2 midway = At(under);
    EXPECT_GT(midway.x, -90.0f);
    EXPECT_LT(midway.x, 0.0f);
    std::cout << "picture: " << driver.SavePicture("table-push-midway") << "\n";
    // It arrives in the frame after its time is up.
    driver.AdvanceGameTime(0.1);
    driver.Frames(2);
    // Its nearest free place: clear of the dropped card, on the left.
    EXPECT_EQ(At(under), (fw::Vec2{-2 * 45, 0}));
    EXPECT_FALSE(under.IsBeingAnimated);
    EXPECT_EQ(under.RectTransform().LocalScale(), (fw::Vec3{1, 1, 1}));
    EXPECT_EQ(under.Owner().Get<TokenAnimation>(), nullptr);
    EXPECT_EQ(At(barely), (fw::Vec2{600, 0}));
}

// Tokens already on the move block nothing, so two pushed cards may be sent
// to the same place.
TEST_F(ChoreographerSceneTest, TwoPushedTokensMayBeGivenTheSamePlace) {
    ElementStackToken& first = table.Place("stone", 1, {0, 0});
    ElementStackToken& second = table.Place("stone", 1, {0, 0});
    ElementStackToken& dropped = table.Place("ash", 1, {10, 20});
    choreo().MoveAllTokensOverlappingWith(dropped);
    driver.AdvanceGameTime(0.3);
    EXPECT_EQ(At(first), At(second));
    EXPECT_NE(At(first), (fw::Vec2{0, 0}));
}

TEST_F(ChoreographerSceneTest, TheDropZoneNeitherPushesNorIsPushed) {
    ElementStackToken& zone = table.Place("dropzone", 1, {0, 0});
    zone.NoPush = true;
    ElementStackToken& under = table.Place("stone", 1, {20, 20});
    choreo().MoveAllTokensOverlappingWith(zone);
    EXPECT_FALSE(under.IsBeingAnimated);

    ElementStackToken& dropped = table.Place("ash", 1, {-10, -10});
    choreo().MoveAllTokensOverlappingWith(dropped);
    EXPECT_FALSE(zone.IsBeingAnimated);
    EXPECT_TRUE(under.IsBeingAnimated);
}

TEST_F(ChoreographerSceneTest, ACardArrangedWithPushLiesExactlyWhereWantedAndPushes) {
    ElementStackToken& under = table.Place("stone", 1, {100, 100});
    auto stack = table.TheLimbo().ProvisionElementStack("ash", 1, Source::Fresh(), "");
    auto& card = dynamic_cast<ElementStackToken&>(*stack);
    choreo().ArrangeTokenOnTable(card, Context(Context::ActionSource::PlayerDrag), fw::Vec2{110, 110}, true,
                                 true);
    EXPECT_EQ(At(card), (fw::Vec2{110, 110}));
    EXPECT_EQ(card.lastTablePos, (fw::Vec2{110, 110}));
    EXPECT_TRUE(under.IsBeingAnimated);
}

// --- New situations ------------------------------------------------------------

class ChoreographerSituationsTest : public ChoreographerSceneTest {
protected:
    std::shared_ptr<Recipe> RecipeFor(const std::string& verbId) {
        auto recipe = std::make_shared<Recipe>();
        recipe->Id = verbId + ".begin";
        recipe->ActionId = verbId;
        recipe->Warmup = 30;
        return recipe;
    }

    test::VerbSituations situations{table, "start"};
};

TEST_F(ChoreographerSituationsTest, ASituationFromASourceGrowsOutOfItAtLeastThreeStepsAway) {
    test::VerbTokenDouble& source = *situations.AddUnstarted("work", {200, 100}).token;
    const SituationCreationCommand command(table.compendium->GetVerbById("dream"), RecipeFor("dream"),
                                           SituationState::FreshlyStarted, &source);
    choreo().BeginNewSituation(command, {});
    ASSERT_EQ(situations.All().size(), 2u);
    test::VerbTokenDouble& grown = *situations.All().back().token;

    driver.Frame();
    EXPECT_LT(grown.RectTransform().LocalScale().x, 0.2f);
    driver.AdvanceGameTime(0.5);
    const float halfway = grown.RectTransform().LocalScale().x;
    EXPECT_GT(halfway, 0.9f); // the quartic ease-out is nearly there by half time
    EXPECT_LT(halfway, 1.0f);
    std::cout << "picture: " << driver.SavePicture("table-situation-growing") << "\n";
    driver.AdvanceGameTime(0.5);
    driver.Frames(2);
    EXPECT_EQ(grown.RectTransform().LocalScale(), (fw::Vec3{1, 1, 1}));
    const fw::Vec2 offset = At(grown) - fw::Vec2{200, 100};
    EXPECT_TRUE(std::abs(offset.x) >= 3 * 45 || std::abs(offset.y) >= 3 * 65) << offset.x << ", " << offset.y;
    EXPECT_EQ(grown.TokenContainer(), &table.Table());
}

TEST_F(ChoreographerSituationsTest, AnActiveVerbBlocksADuplicateAndATransientCompleteOneAllowsIt) {
    situations.AddUnstarted("work", {0, 0});
    test::CapturedLog log;
    choreo().BeginNewSituation(
        SituationCreationCommand(nullptr, RecipeFor("work"), SituationState::FreshlyStarted), {});
    EXPECT_EQ(situations.All().size(), 1u);
    EXPECT_TRUE(log.HasInfo("Tried to create work.begin for verb work but that verb is already active."));

    // A recipe's own transient verb, complete: a second one may open.
    auto transient = RecipeFor("errand");
    situations.CreateSituation(SituationCreationCommand(nullptr, transient, SituationState::Complete), {});
    ASSERT_EQ(situations.All().size(), 2u);
    test::VerbTokenDouble& first = *situations.All().back().token;
    EXPECT_TRUE(first.IsTransient());
    choreo().BeginNewSituation(SituationCreationCommand(nullptr, transient, SituationState::FreshlyStarted),
                               {});
    EXPECT_EQ(situations.All().size(), 3u);
    EXPECT_TRUE(log.HasInfo("Created duplicate verb, because previous one is both transient and complete."));
    // Without a source a new token goes to the free place nearest the middle.
    EXPECT_NE(At(*situations.All().back().token), At(first));
}

// An expelled recipe without warmup runs while its situation is set up; the
// cards it was given are already stored, so it takes one of them.
TEST_F(ChoreographerSituationsTest, CardsBroughtAlongAreStoredBeforeTheRecipeCanRun) {
    auto stack = table.TheLimbo().ProvisionElementStack("ash", 2, Source::Fresh(), "");
    auto recipe = RecipeFor("dream");
    recipe->Warmup = 0;
    recipe->Effects = {{"ash", "-1"}};
    choreo().BeginNewSituation(SituationCreationCommand(nullptr, recipe, SituationState::FreshlyStarted),
                               std::vector<std::shared_ptr<IElementStack>>{stack});
    situations.heart->AdvanceTime(0);
    ASSERT_EQ(situations.All().size(), 1u);
    // Done: what is left of its cards is in its results.
    const auto& situation = *situations.All().front().controller;
    int left = 0;
    for (const auto& stacks : {situation.GetStoredStacks(), situation.GetOutputStacks()})
        for (const auto& card : stacks)
            left += card->Quantity();
    EXPECT_EQ(left, 1);
}

TEST_F(ChoreographerSituationsTest, ACommandWithoutARecipeFails) {
    EXPECT_THROW(choreo().BeginNewSituation(SituationCreationCommand(table.compendium->GetVerbById("work"),
                                                                     nullptr, SituationState::Unstarted),
                                            {}),
                 std::invalid_argument);
}

} // namespace
} // namespace kestal
