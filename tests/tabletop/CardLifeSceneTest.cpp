/*
 * Takes single cards through their life on a table: time running out, decay, changes of quantity,
 * mutations, turning over, retiring, and saving and reading back their place. The fixture builds a
 * small content and registers two removal effects that note themselves and destroy the card at
 * once. The tests then drive a card with beats, drags or advanced game time, and read back the
 * table, the card's parts and the noted effects. Those notes are static and so outlive a test,
 * which is why the fixture empties them first; its effects must be registered before a card is
 * retired, or the removal goes unrecorded.
 */
#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "tabletop/cards/ElementStackBadge.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/effects/CardEffect.h"
#include "tabletop/effects/CardEffectTemplates.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/CardTable.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/SceneDriver.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestal {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Pointer = test::SceneDriver::Pointer;

// Seconds per beat: 20 beats make a second, so 200 beats use up a lifetime of 10.
constexpr float Beat = 0.05f;

// The elements differ in just what the tests compare: ember and candle both live 10 seconds, but
// only ember has something to decay to; crown is unique by itself and oar through its group; ash
// has neither a lifetime nor a limit on quantity, and carries heat 2 to tell a plain aspect from
// the card's own count.
std::shared_ptr<Compendium> LifeContent() {
    test::CompendiumBuilder content;
    content.AddElement("ash", {{"heat", 2}});
    Element& ember = content.AddElement("ember");
    ember.Lifetime = 10;
    ember.DecayTo = "cinder";
    content.AddElement("cinder");
    content.AddElement("candle").Lifetime = 10;
    content.AddElement("crown").Unique = true;
    content.AddElement("oar").UniquenessGroup = "boat";
    content.AddElement("dropzone");
    return content.Build();
}

// Takes the card away at once and remembers which card it played on.
class RecordedRemoval : public CardEffect {
public:
    // An entry reads "CardBurn on Card_ash": the name of the effect's object, then that of the
    // card's. Tests compare the whole list, so an effect played twice or on the wrong card fails
    // them.
    static inline std::vector<std::string> played;

    void StartAnim(fw::UiRect& card) override {
        played.push_back(Owner().Name() + " on " + card.Owner().Name());
        _card = &card.Owner();
        _card->Destroy();
    }
    void OnAnimDone() override {
        // The reference turns false once the card's object is gone, so a late call does not touch
        // a dead object.
        if (_card)
            _card->Destroy();
    }

private:
    fw::Ref<fw::GameObject> _card;
};

// The effect's name is the last part of the template's path, and the spawned object bears it,
// which is how it gets into the recorded entries.
void RegisterRemoval(const std::string& effect) {
    fw::Blueprints::Register("FX/RemoveCard/" + effect, [](fw::GameObject& object) {
        object.AddComponent<fw::UiRect>();
        object.AddComponent<RecordedRemoval>();
    });
}

class CardLifeSceneTest : public ::testing::Test {
protected:
    CardLifeSceneTest() : table(LifeContent()) {
        RecordedRemoval::played.clear();
        RegisterRemoval("CardTransformWhite");
        RegisterRemoval("CardBurn");
        driver.Frame();
    }

    // Beats of the heart on one card, then a frame.
    void Beats(ElementStackToken& card, int count) {
        // The card may run out partway through the count and be destroyed. The loop therefore asks
        // the reference before it asks the card itself, and stops early, so a count larger than
        // the life that is left does no harm.
        fw::Ref<ElementStackToken> alive(&card);
        for (int beat = 0; beat < count && alive && !card.Defunct(); ++beat)
            card.Decay(Beat);
        // The frame lets the destruction and the changes on screen take effect before the caller
        // looks.
        driver.Frame();
    }
    // Both conditions are needed: a view that is switched on but whose count is fully transparent
    // still counts as hidden.
    bool TimerShows(const ElementStackToken& card) const {
        return card.decayView->IsActiveSelf() && card.decayCountText->Tint().a > 0;
    }
    // Drags are given in screen points while cards are placed in the table's own units, so a
    // target goes from the table to the world and from there to the screen.
    fw::Vec2 OnScreen(fw::Vec2 tablePoint) const {
        const fw::UiRect& rect = *table.Table().Get<fw::UiRect>();
        return rect.WorldToScreen(rect.LocalToWorld().TransformPoint(fw::Vec3(tablePoint)));
    }

    // Declared before the table, so the scene is there when the table is built and is torn down
    // after it.
    test::SceneDriver driver;
    test::CardTable table;
};

TEST_F(CardLifeSceneTest, ADecayingCardShowsItsTimerFromHalfLifeAndBecomesItsDecayTargetInItsPlace) {
    ElementStackToken& ember = table.Place("ember", 1, {120, -60});
    // 99 beats are 4.95 seconds, just short of half of ember's 10.
    Beats(ember, 99);
    EXPECT_FALSE(TimerShows(ember));
    // 101 beats are 5.05 seconds: past the half, with 4.95 left, which the timer shows as 4.9s.
    Beats(ember, 2);
    EXPECT_TRUE(TimerShows(ember));
    EXPECT_THAT(ember.decayCountText->GetText(), ::testing::EndsWith("4.9s"));
    // 199 beats in all, 9.95 seconds: one beat before the end there must be no cinder yet.
    Beats(ember, 98);
    ASSERT_THAT(table.CardsOnTable("cinder"), IsEmpty());

    Beats(ember, 1);
    EXPECT_THAT(RecordedRemoval::played, ElementsAre("CardTransformWhite on Card_ember"));
    EXPECT_THAT(table.CardsOnTable("ember"), IsEmpty());
    ASSERT_EQ(table.CardsOnTable("cinder").size(), 1u);
    EXPECT_EQ(table.CardsOnTable("cinder").front()->RectTransform().AnchoredPosition(), (fw::Vec2{120, -60}));
}

TEST_F(CardLifeSceneTest, AHeldCardShowsItsTimerAndOneThatRunsOutInTheHandIsLetGoFirst) {
    ElementStackToken& candle = table.Place("candle", 1, {-200, 0});
    driver.DragAndHold(&candle.Owner(), OnScreen({150, 100}), Pointer::Finger());
    // A tenth of a second is far from half of the lifetime, so here it is the holding that brings
    // up the timer.
    Beats(candle, 2);
    EXPECT_TRUE(TimerShows(candle));

    std::vector<bool> dragStates;
    // Connected after the drag began, so the list holds just what the end of the card causes: a
    // single false, for letting go.
    auto recording = DraggableToken::onChangeDragState().Connect([&](bool on) { dragStates.push_back(on); });
    // More beats than are left, as two were already spent; the helper stops when the card is
    // defunct.
    Beats(candle, 200);
    EXPECT_THAT(dragStates, ElementsAre(false));
    EXPECT_FALSE(DraggableToken::itemBeingDragged);
    EXPECT_THAT(table.tabletopManager->nonSaveable, IsEmpty());
    // Without a decay target it burns, where it was let go.
    EXPECT_THAT(RecordedRemoval::played, ElementsAre("CardBurn on Card_candle"));
    // The card is gone but the finger is still down; it has to be lifted before the next drag can
    // start.
    driver.Release(Pointer::Finger());

    ElementStackToken& ember = table.Place("ember", 1, {-200, 0});
    driver.DragAndHold(&ember.Owner(), OnScreen({-150, -200}), Pointer::Finger());
    Beats(ember, 200);

    // It lands where it was seen held, a little in front of the table.
    ASSERT_EQ(table.CardsOnTable("cinder").size(), 1u);
    // The 4 units of tolerance allow for the card being held in front of the table. Its old place
    // at (-200, 0) is about 206 units away, so a cinder that appeared there would fail.
    EXPECT_NEAR(
        (table.CardsOnTable("cinder").front()->RectTransform().AnchoredPosition() - fw::Vec2{-150, -200})
            .Magnitude(),
        0.0f, 4.0f);
    driver.Release(Pointer::Finger());
    EXPECT_FALSE(DraggableToken::itemBeingDragged);
}

// Forcing the end of a card that never decays: its lifetime of 0 must not
// make the fading art's tint a division by zero.
TEST_F(CardLifeSceneTest, AForcedDecayOfACardWithoutLifetimeBurnsItCleanly) {
    ElementStackToken& ash = table.Place("ash", 1, {0, 0});
    // Fetched before the decay and read without a frame in between, while the card's object still
    // exists although it is already marked for destruction.
    fw::Image& art = *ash.artwork;
    ash.Decay(-1);
    EXPECT_TRUE(std::isfinite(art.Tint().r));
    EXPECT_TRUE(ash.Defunct());
    EXPECT_THAT(RecordedRemoval::played, ElementsAre("CardBurn on Card_ash"));
}

TEST_F(CardLifeSceneTest, QuantityKeepsUniqueCardsSingleAndRetiresAtZero) {
    struct Case {
        const char* element;
        int set;
        int expected;
    };
    // Asked for 5, ash takes 5, while crown stays at 1 for being unique and oar, asked for 3,
    // stays at 1 for its group. The badge shows only above 1, but its text is kept right even when
    // hidden.
    for (const Case& sample : {Case{"ash", 5, 5}, Case{"crown", 5, 1}, Case{"oar", 3, 1}}) {
        ElementStackToken& card = table.Place(sample.element, 1, {0, 0});
        card.SetQuantity(sample.set, Context(Context::ActionSource::Unknown));
        EXPECT_EQ(card.Quantity(), sample.expected) << sample.element;
        EXPECT_EQ(card.stackBadge->Owner().IsActiveSelf(), sample.expected > 1) << sample.element;
        EXPECT_EQ(card.stackCountText->GetText(), std::to_string(sample.expected)) << sample.element;
    }
    ElementStackToken& burnt = table.Place("ash", 2, {200, 0});
    // 2 - 2 leaves 0, which retires the card. The single recorded entry also proves that none of
    // the three cards above was retired.
    burnt.ModifyQuantity(-2, Context(Context::ActionSource::Unknown));
    EXPECT_EQ(burnt.Quantity(), 0);
    EXPECT_THAT(RecordedRemoval::played, ElementsAre("CardBurn on Card_ash"));
}

TEST_F(CardLifeSceneTest, AspectsCountTheOwnElementByQuantityAndNameTheCardWithItsMutations) {
    ElementStackToken& ash = table.Place("ash", 3, {0, 0});
    ash.SetMutation("soot", 1, false);
    // Three cards still give heat 2, not 6: only the card's own element follows the quantity.
    // Passing false leaves that own entry out.
    EXPECT_EQ(ash.GetAspects(true), (AspectsDictionary{{"heat", 2}, {"ash", 3}, {"soot", 1}}));
    EXPECT_EQ(ash.GetAspects(false), (AspectsDictionary{{"heat", 2}, {"soot", 1}}));
    // The own count must follow a later change of quantity, not stay at the 3 it was first asked
    // with.
    ash.SetQuantity(4, Context(Context::ActionSource::Unknown));
    EXPECT_EQ(ash.GetAspects(true).AspectValue("ash"), 4);

    ash.SetMutation("amber", 1, false);
    ElementStackToken& twin = table.Place("ash", 1, {200, 0});
    twin.SetMutation("amber", 1, false);
    twin.SetMutation("soot", 1, false);
    // The same two mutations were set in opposite order on the two cards, so the id must not
    // depend on the order.
    EXPECT_EQ(ash.EntityWithMutationsId(), twin.EntityWithMutationsId());
    twin.SetMutation("soot", -1, true);
    EXPECT_NE(ash.EntityWithMutationsId(), twin.EntityWithMutationsId());
    // With no mutations the id is the element's followed by a bare question mark.
    EXPECT_EQ(table.Place("ash", 1, {-200, 0}).EntityWithMutationsId(), "ash?");
}

TEST_F(CardLifeSceneTest, RetiringTakesTheCardAwayWithItsEffectAndOnlyOnce) {
    // No template for the effect: gone in the same frame.
    ElementStackToken& drowned = table.Place("ash", 1, {-200, 0});
    EXPECT_TRUE(drowned.Retire(CardVFX::CardDrown));
    EXPECT_TRUE(drowned.Owner().IsPendingDestroy());
    // The first call wins: a second one reports false and starts nothing, although the object
    // exists until the frame ends.
    EXPECT_FALSE(drowned.Retire(CardVFX::CardDrown));
    EXPECT_THAT(table.CardsOnTable("ash"), IsEmpty());

    ElementStackToken& hidden = table.Place("ash", 1, {200, 0});
    fw::Ref<fw::GameObject> card(&hidden.Owner());
    ASSERT_TRUE(hidden.Retire(CardVFX::CardHide));
    // Hiding fades the card over about half a second: half transparent at 0.25, gone by 0.52.
    driver.AdvanceGameTime(0.25);
    EXPECT_NEAR(hidden.Get<fw::CanvasGroup>()->Alpha(), 0.5f, 0.05f);
    EXPECT_TRUE(card);
    driver.AdvanceGameTime(0.27);
    EXPECT_FALSE(card);
}

// With the game's own effects, a burnt card stays in sight, out of reach,
// until its burn is over.
TEST_F(CardLifeSceneTest, TheGamesBurnTakesTheCardAwayAtItsEnd) {
    // Comes after the fixture's registrations, so that the burn is the game's; the recording one
    // would destroy the card at once and fail the check at one second.
    CardEffectTemplates::Register();
    ElementStackToken& ash = table.Place("ash", 1, {0, 0});
    fw::Ref<fw::GameObject> card(&ash.Owner());
    ASSERT_TRUE(ash.Retire(CardVFX::CardBurn));
    EXPECT_THAT(table.CardsOnTable("ash"), IsEmpty());
    driver.AdvanceGameTime(1.0);
    EXPECT_TRUE(card);
    EXPECT_FALSE(card->Get<fw::CanvasGroup>()->blocksRaycasts);
    driver.AdvanceGameTime(1.5);
    EXPECT_FALSE(card);
}

TEST_F(CardLifeSceneTest, AFaceDownCardTurnsUpInAFifthOfASecondOrAtOnceWhenAsked) {
    ElementStackToken& card = table.Place("ash", 1, {0, 0});
    card.FlipToFaceDown(true);
    EXPECT_TRUE(card.backArtwork->Owner().IsActiveSelf());
    EXPECT_FALSE(card.text->Enabled());
    EXPECT_FALSE(card.AllowsDrag());

    card.FlipToFaceUp(false);
    // Halfway through the turn the card is nearly edge-on, its width scaled to almost nothing, and
    // it can't be dragged until the turn is over.
    driver.AdvanceGameTime(0.1);
    EXPECT_LT(card.RectTransform().LocalScale().x, 0.1f);
    EXPECT_FALSE(card.AllowsDrag());
    driver.AdvanceGameTime(0.11);
    EXPECT_FLOAT_EQ(card.RectTransform().LocalScale().x, 1.0f);
    EXPECT_FALSE(card.backArtwork->Owner().IsActiveSelf());
    EXPECT_TRUE(card.AllowsDrag());
    EXPECT_THAT(table.sounds->played, ::testing::Contains("CardTurnOver"));
}

TEST_F(CardLifeSceneTest, AnElementTheContentLacksIsLoggedAndThrownToTheCaller) {
    // Has to exist before the card is placed, to catch what is logged ahead of the throw.
    test::CapturedLog log;
    EXPECT_THROW(table.Place("nothing", 1, {0, 0}), std::runtime_error);
    EXPECT_TRUE(log.HasInfo("Trying to create nonexistent element! - 'nothing'"));
}

// The save location is the table's "x_y", then a new id on every read.
TEST_F(CardLifeSceneTest, ASavedLocationReadsBackToTheSamePlaceWithANewIdEachTime) {
    ElementStackToken& card = table.Place("ash", 1, {-120.5f, 37.25f});
    const std::string first = card.SaveLocationInfo();
    const std::string second = card.SaveLocationInfo();
    EXPECT_NE(first, second);
    // Cutting at the last underscore drops the id and leaves the two coordinates. Both have exact
    // binary fractions, so they can be compared without a tolerance.
    EXPECT_EQ(first.substr(0, first.rfind('_')), "-120.5_37.25");
    for (const std::string& location : {first, second}) {
        // Moved away first, so that the place can only come from the text.
        card.RectTransform().SetLocalPosition({500, 500, 0});
        card.SetSaveLocationInfo(location);
        EXPECT_EQ(card.RectTransform().LocalPosition(), (fw::Vec3{-120.5f, 37.25f, 0})) << location;
    }
}

// The parameter comes through the interface class because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class MalformedLocationTest : public CardLifeSceneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MalformedLocationTest, PutsTheTokenAtTheOriginWithAWarning) {
    // Placed away from the origin, so that ending up there shows the position was reset and not
    // merely left alone.
    ElementStackToken& card = table.Place("ash", 1, {300, 200});
    test::CapturedLog log;
    card.SetSaveLocationInfo(GetParam());
    EXPECT_EQ(card.RectTransform().LocalPosition(), (fw::Vec3{0, 0, 0}));
    EXPECT_TRUE(log.HasWarning("Can't read a table position from the save location"));
}

// Among these are missing parts, a decimal comma, words in place of numbers, and texts that parse
// as numbers but give no usable place: nan, inf, and 1e40, which is beyond the range of a float.
INSTANTIATE_TEST_SUITE_P(Texts, MalformedLocationTest,
                         ::testing::Values("", "limbo", "12", "12_", "1,5_2_id", "nan_4_id", "inf_1_id",
                                           "1e40_2_id", "3_x_id", "slot_storage_id"));

} // namespace
} // namespace kestal
