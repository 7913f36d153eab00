#include "content/model/Legacy.h"
#include "content/services/Registry.h"
#include "engine/SituationController.h"
#include "engine/SituationCreationCommand.h"
#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/anim/Particles.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/UiRect.h"
#include "situations/SituationBuilder.h"
#include "situations/token/SituationToken.h"
#include "situations/token/SituationTokenTemplate.h"
#include "situations/window/SituationWindowPositioner.h"
#include "tabletop/Choreographer.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/effects/TokenEffectTemplates.h"
#include "tests/support/CardTable.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/SituationWindowDouble.h"
#include "tests/support/VerbSituations.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

std::shared_ptr<Compendium> BuilderContent() {
    test::CompendiumBuilder content;
    content.AddElement("ash");
    content.AddElement("dropzone");
    content.AddVerb("work");
    content.AddVerb("dream");
    // Of the two verbs the legacy names work, so finding that id on the new token shows the legacy
    // was followed.
    content.AddLegacy("start").StartingVerbId = "work";
    return content.Build();
}

// The builder of the game scene with the verb-token and window doubles as
// its object templates.
class SituationBuilderSceneTest : public ::testing::Test {
protected:
    // The members, the builder among them, are already constructed when this body runs. What
    // counts is that both templates are registered before a test creates a situation.
    SituationBuilderSceneTest() : table(BuilderContent()) {
        fw::Blueprints::Register(SituationBuilder::TokenTemplate,
                                 [](fw::GameObject& object) { test::VerbTokenDouble::Build(object); });
        // The callback reads this fixture's table, so it must not run once the fixture is gone.
        // Each new fixture registers its own.
        fw::Blueprints::Register(SituationBuilder::WindowTemplate, [this](fw::GameObject& object) {
            object.AddComponent<fw::UiRect>();
            object.AddComponent<fw::CanvasGroup>();
            // The builder hands this component the window level's rect, which the test of the
            // motes reads back.
            object.AddComponent<SituationWindowPositioner>();
            object.AddComponent<test::SituationWindowDouble>(table.compendium, nullptr);
        });
        driver.Frame();
    }
    // Retires what is still registered while the driver, table and rules exist, since members are
    // destroyed after this body has run.
    ~SituationBuilderSceneTest() override {
        for (const auto& situation : table.situations->GetRegisteredSituations())
            situation->Retire();
    }

    // The order of these members matters. The rules are built on the table, and the builder takes
    // the table, the window level and the rules, so each must be declared before what uses it.
    // Destruction goes the other way.
    test::SceneDriver driver;
    test::CardTable table;
    test::VerbSituations rules{table, "start"};
    // The level needs a rect of its own because windows are positioned against it.
    fw::GameObject* windowLevel = [] {
        fw::GameObject* level = fw::GameObject::Create("WindowLevel");
        level->AddComponent<fw::UiRect>();
        return level;
    }();
    SituationBuilder builder{table.Table().Owner(), *windowLevel, *rules.heart, rules.services};
};

TEST_F(SituationBuilderSceneTest, ANewRunsStartingVerbStandsRightOfTheTablesLeftWithItsWindowHidden) {
    builder.CreateInitialTokensOnTabletop(*table.compendium->GetLegacyById("start"));
    const auto situations = table.situations->GetRegisteredSituations();
    ASSERT_EQ(situations.size(), 1u);
    SituationController& situation = *situations.front();
    EXPECT_EQ(situation.GetTokenId(), "work");
    EXPECT_TRUE(situation.IsUnstarted());

    DraggableToken& token = *situation.SituationToken().AsDraggableToken();
    EXPECT_EQ(token.Owner().Parent(), &table.Table().Owner());
    EXPECT_EQ(token.TokenContainer(), &table.Table());
    EXPECT_EQ(token.RectTransform().LocalPosition(),
              (fw::Vec3{test::VerbTokenDouble::Width + 20 - 700, 200, 0}));

    // A cast to a reference throws if the builder made some other kind of window, so the test
    // stops here and does not read a wrong object.
    auto& window = dynamic_cast<test::SituationWindowDouble&>(situation.SituationWindow());
    EXPECT_EQ(window.Owner().Parent(), windowLevel);
    // The window is already built and set to its unstarted panel, yet it stays inactive until
    // something opens it.
    EXPECT_FALSE(window.Owner().IsActiveSelf());
    EXPECT_EQ(window.panel, test::FakeSituationDetails::Panel::Unstarted);
}

TEST_F(SituationBuilderSceneTest, ARestoredSituationsTokenStandsWhereItsSaveSays) {
    // The saved location starts with x and y, separated by underscores, so "120_-40_b7a1" puts the
    // token at (120, -40). The last part has no bearing on the position.
    auto situation = builder.CreateSituation(
        SituationCreationCommand(table.compendium->GetVerbById("dream"), nullptr, SituationState::Unstarted),
        std::string("120_-40_b7a1"));
    EXPECT_EQ(situation->SituationToken().AsDraggableToken()->RectTransform().AnchoredPosition(),
              (fw::Vec2{120, -40}));
}

// On the game's own verb token: its motes rise into the table and stay
// there as the token is dragged on, and the window is placed within the
// window level.
TEST_F(SituationBuilderSceneTest, ANewTokensMotesStayOnTheTableAndItsWindowIsPlacedInTheWindowLevel) {
    // Has to come before CreateSituation, so that the builder makes the game's own token and not
    // the fixture's double. The check for a SituationToken below fails if the double is still
    // used.
    SituationTokenTemplate::Register();
    TokenEffectTemplates::Register();
    auto situation = builder.CreateSituation(
        SituationCreationCommand(table.compendium->GetVerbById("dream"), nullptr, SituationState::Unstarted),
        std::nullopt);
    auto* token = situation->SituationToken().SceneObject()->Get<SituationToken>();
    ASSERT_NE(token, nullptr);
    // Without this the loop below would pass on a token that has no motes at all.
    ASSERT_FALSE(token->particles.empty());
    for (const fw::Ref<fw::Particles>& motes : token->particles)
        EXPECT_EQ(motes->simulationSpace, fw::Particles::Space::World);
    ASSERT_TRUE(token->ongoingSlotAppearFX);
    EXPECT_EQ(token->ongoingSlotAppearFX->simulationSpace, fw::Particles::Space::World);

    auto& window = dynamic_cast<test::SituationWindowDouble&>(situation->SituationWindow());
    EXPECT_EQ(window.Get<SituationWindowPositioner>()->token.Get(), windowLevel->Get<fw::UiRect>());
}

// The choreographer opens new situations through the builder: the cards an
// expelling recipe brings are in the new situation's storage.
TEST_F(SituationBuilderSceneTest, TheChoreographerOpensNewSituationsThroughTheBuilder) {
    Choreographer choreographer(table.Table(), &builder);
    auto recipe = std::make_shared<Recipe>();
    recipe->Id = "dream.begin";
    // The command below passes no verb, so this action id is what ties the new situation to dream.
    recipe->ActionId = "dream";
    recipe->Warmup = 30;
    // The card starts out on the table, so finding it in storage later shows that it was moved by
    // the opening of the situation.
    auto stack = table.Table().GetElementStacksManager().AddAndReturnStack(
        "ash", 1, Source::Fresh(), Context(Context::ActionSource::Loading));
    choreographer.BeginNewSituation(SituationCreationCommand(nullptr, recipe, SituationState::FreshlyStarted),
                                    {stack});
    const auto situations = table.situations->GetRegisteredSituations();
    ASSERT_EQ(situations.size(), 1u);
    EXPECT_EQ(situations.front()->GetStoredStacks().size(), 1u);
    // The cards go into storage while the token itself belongs to the table, just as for a
    // situation the builder is asked for directly.
    EXPECT_EQ(situations.front()->SituationToken().AsDraggableToken()->TokenContainer(), &table.Table());
}

} // namespace
} // namespace kestal
