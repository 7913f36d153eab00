#include "framework/GameObject.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "game/TabletopManager.h"
#include "situations/widgets/CardHoverDetail.h"
#include "tabletop/cards/ElementStackSimple.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tests/game/GameSceneTest.h"

#include <gtest/gtest.h>
#include <string>

namespace kestal::test {
namespace {

using Pointer = SceneDriver::Pointer;

// The larger hover card of the accessible-cards mode, in the game scene.
class CardHoverSceneTest : public GameSceneTest {
protected:
    ~CardHoverSceneTest() override { TabletopManager::SetAccessibleCards(false); }

    CardHoverDetail& Hover() const { return *Manager().cardHoverDetail; }
    bool Shown() const { return Hover().Owner().IsActiveSelf(); }
    ElementStackToken& Card(const std::string& elementId) const { return *Cards(elementId).front(); }
    // Well below the card, on the bare cloth.
    static SceneDriver::Spot Beside(ElementStackToken& card) {
        return SceneDriver::Spot(&card.Owner()).Offset({0, -150});
    }
};

TEST_F(CardHoverSceneTest, TheMouseOverACardShowsItsHoverCardAndLeavingHidesIt) {
    TabletopManager::SetAccessibleCards(true);
    Start();
    ASSERT_NE(Manager().cardHoverDetail.Get(), nullptr);
    EXPECT_FALSE(Shown());
    ElementStackToken& ash = Card("ash");
    ElementStackToken& ember = Card("ember");

    driver.MoveTo(&ash.Owner());
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Hover().card->text->GetText(), ash.text->GetText());
    EXPECT_EQ(Hover().card->stackCountText->GetText(), std::to_string(ash.Quantity()));

    driver.MoveTo(&ember.Owner());
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Hover().card->text->GetText(), ember.text->GetText());

    driver.MoveTo(Beside(ember));
    EXPECT_FALSE(Shown());
}

// The mode switched off, or a finger on the card (which the card under it
// would hide): the hover card never comes up, and the finger's drag still
// moves the card it touched.
TEST_F(CardHoverSceneTest, NeitherTheModeSwitchedOffNorAFingerBringsItUp) {
    const struct {
        const char* name;
        bool accessible;
        Pointer pointer;
    } cases[] = {
        {"mode off, mouse", false, Pointer::LeftMouse()},
        {"mode on, finger", true, Pointer::Finger()},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        TabletopManager::SetAccessibleCards(each.accessible);
        Start();
        ElementStackToken& ember = Card("ember");
        const fw::Vec3 before = ember.RectTransform().WorldPosition();
        driver.Press(&ember.Owner(), each.pointer);
        EXPECT_FALSE(Shown()) << "pressed";
        driver.MoveTo(Beside(ember), each.pointer, 4);
        EXPECT_FALSE(Shown()) << "dragging";
        driver.Release(each.pointer);
        EXPECT_FALSE(Shown()) << "let go";
        EXPECT_NE(ember.RectTransform().WorldPosition().y, before.y) << "the card was dragged";
    }
}

} // namespace
} // namespace kestal::test
