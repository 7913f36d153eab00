#include "content/language/LanguageTable.h"
#include "content/services/Registry.h"
#include "framework/GameObject.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "situations/burner/TabletopImageBurner.h"
#include "situations/notifier/Notifier.h"
#include "situations/notifier/NotifierTemplate.h"
#include "situations/widgets/NotificationLog.h"
#include "situations/widgets/TableWidgetsTemplate.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/situations/InterfaceSceneTest.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/CardTable.h"
#include "viewkit/CanvasGroupFader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kestal {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The table with its cards, the burner on its cloth and the message log on
// the interface canvas, both reached through the notifier as the rules
// reach them.
class TableWidgetsSceneTest : public test::InterfaceSceneTest {
protected:
    TableWidgetsSceneTest() { BuildScene("en"); }

    void BuildScene(const std::string& culture) {
        table.reset();
        UseCulture(culture);
        table = std::make_unique<test::CardTable>(ShippedContent(culture), culture);
        MakeCanvas();
        TableWidgetsTemplate::Register();
        notifier = NotifierTemplate::Build(*canvas);
        log = TableWidgetsTemplate::BuildMessageLog(*canvas);
        burner = TableWidgetsTemplate::BuildImageBurner(*table->Table().Owner().FindChild("Background"));
        notifier->notificationLog = log;
        notifier->tabletopBurner = burner;
        driver.Frame();
    }

    // What a situation asks for as its recipe leaves a picture.
    void Burn(const std::string& sprite, ElementStackToken& under,
              ImageLayoutConfig config = ImageLayoutConfig::CenterOnToken) {
        notifier->ShowImageBurn(sprite, &under, 20, 2, config);
    }
    fw::Image& Picture(std::size_t index) const { return *burner->Pool().at(index); }
    const std::vector<std::string>& Played() const { return table->sounds->played; }
    std::string LineText(std::size_t line) const { return log->textMeshes.at(line)->GetText(); }
    float LineAlpha(std::size_t line) const { return log->textMeshes.at(line)->GetColour().a; }
    bool LineShown(std::size_t line) const { return log->textMeshes.at(line)->Owner().IsActiveSelf(); }

    std::unique_ptr<test::CardTable> table;
    Notifier* notifier = nullptr;
    NotificationLog* log = nullptr;
    TabletopImageBurner* burner = nullptr;
};

TEST_F(TableWidgetsSceneTest, ABurnLiesUnderTheTokenAtItsScaleAndFadesByTheCurveUntilItsTimeIsUp) {
    ElementStackToken& card = table->Place("hireling_porter", 1, {150, -80});
    Burn("lampburn", card);
    EXPECT_THAT(Played(), ElementsAre(TabletopImageBurner::BurnSound));
    ASSERT_EQ(burner->Pool().size(), 1u);
    const fw::UiRect& rect = *Picture(0).Owner().Get<fw::UiRect>();
    EXPECT_EQ(rect.Pivot(), (fw::Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(rect.LocalScale().x, 2);
    EXPECT_NEAR(rect.WorldPosition().x, card.RectTransform().WorldPosition().x, 1e-3);
    EXPECT_NEAR(rect.WorldPosition().y, card.RectTransform().WorldPosition().y, 1e-3);
    EXPECT_EQ(rect.Size(), Picture(0).GetSprite()->Size());

    driver.AdvanceGameTime(10);
    EXPECT_NEAR(Picture(0).GetColour().a, burner->burnAlphaCurve.Evaluate(0.5f), 0.02);
    EXPECT_TRUE(Picture(0).Owner().IsActiveSelf());
    driver.AdvanceGameTime(10.5);
    EXPECT_FALSE(Picture(0).Owner().IsActiveSelf());
    EXPECT_EQ(burner->ActiveCount(), 0u);
}

TEST_F(TableWidgetsSceneTest, BurnsAtOnceTakeAPictureEachAndAFadedPictureServesTheNextBurn) {
    ElementStackToken& card = table->Place("hireling_porter", 1, {0, 0});
    Burn("lampburn", card);
    Burn("litwindow", card);
    EXPECT_EQ(burner->Pool().size(), 2u);
    driver.AdvanceGameTime(21);
    Burn("litwindow", card);
    EXPECT_EQ(burner->Pool().size(), 2u);
    EXPECT_TRUE(Picture(0).Owner().IsActiveSelf());
    EXPECT_FALSE(Picture(1).Owner().IsActiveSelf());
}

TEST_F(TableWidgetsSceneTest, ABurnByTheLowerLeftCornerPutsThatCornerOnTheToken) {
    ElementStackToken& card = table->Place("hireling_porter", 1, {-120, 60});
    Burn("lampburn", card, ImageLayoutConfig::LowerLeftCorner);
    const fw::Vec3 lowerLeft = Picture(0).Owner().Get<fw::UiRect>()->WorldCorners()[0];
    EXPECT_NEAR(lowerLeft.x, card.RectTransform().WorldPosition().x, 1e-3);
    EXPECT_NEAR(lowerLeft.y, card.RectTransform().WorldPosition().y, 1e-3);
}

TEST_F(TableWidgetsSceneTest, AMissingBurnPictureIsLoggedAndMakesNoSound) {
    ElementStackToken& card = table->Place("hireling_porter", 1, {0, 0});
    test::CapturedLog captured;
    Burn("no_such_burn", card);
    EXPECT_TRUE(captured.HasWarning("Can't find a sprite at burnImages/no_such_burn!"));
    EXPECT_THAT(Played(), IsEmpty());
    EXPECT_TRUE(burner->Pool().empty());
}

TEST_F(TableWidgetsSceneTest, AFourthMessageTakesTheLineClosestToLeaving) {
    for (const char* message : {"first", "second", "third"}) {
        notifier->PushTextToLog(message);
        driver.AdvanceGameTime(0.5);
    }
    notifier->PushTextToLog("fourth");
    EXPECT_EQ(LineText(0), "fourth");
    EXPECT_EQ(LineText(1), "second");
    // The newest line is the last of the list.
    const fw::GameObject& lines = *log->textMeshes[0]->Owner().Parent();
    EXPECT_EQ(lines.Child(lines.ChildCount() - 1), &log->textMeshes[0]->Owner());
}

TEST_F(TableWidgetsSceneTest, ALineShowsFullyForTwoAndAHalfSecondsThenFadesAndTheLogWithIt) {
    notifier->PushTextToLog("A dockside tough has left your service.");
    driver.AdvanceGameTime(2.4);
    EXPECT_FLOAT_EQ(LineAlpha(0), 1);
    driver.AdvanceGameTime(0.35);
    EXPECT_NEAR(LineAlpha(0), 0.5, 0.05);
    EXPECT_FALSE(log->IsFadingOut());
    driver.AdvanceGameTime(0.3);
    EXPECT_FALSE(LineShown(0));
    EXPECT_TRUE(log->IsFadingOut());
    driver.AdvanceGameTime(0.5);
    EXPECT_FLOAT_EQ(log->fader->Owner().Get<fw::CanvasGroup>()->Alpha(), 0);
}

TEST_F(TableWidgetsSceneTest, PicturesOfABurnAndTheLogInThreeCultures) {
    for (const char* culture : {"en", "ru", "jp"}) {
        for (test::SceneDriver::ScreenSize screen : test::SceneDriver::PhoneScreens()) {
            driver.Resize(screen);
            BuildScene(culture);
            ElementStackToken& card = table->Place("hireling_porter", 1, {-200, 0});
            Burn("lampburn", card);
            notifier->PushTextToLog(card.GetElement()->Label);
            notifier->PushTextToLog(LanguageTable::GetOrEmpty("UI_DECAYS"));
            driver.AdvanceGameTime(0.6);
            driver.SavePicture(std::string("table-widgets-") + culture);
        }
    }
}

} // namespace
} // namespace kestal
