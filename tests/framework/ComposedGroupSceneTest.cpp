/*
 * Checks that a card composed into one picture looks like the same card drawn part by part, and
 * that the picture is remade only when it has to be. A test builds the card, adds a group to it,
 * runs frames and reads their pixels back, then switches the group off for a frame to get the
 * reference. The group's count of compositions tells whether the stored picture was reused. The
 * fixture draws on a headless backend; a derived fixture replaces only the output and repeats the
 * comparisons on a window's renderer.
 */
#include "framework/App.h"
#include "framework/Display.h"
#include "framework/backend/HeadlessBackend.h"
#include "framework/gfx/FontAsset.h"
#include "framework/gfx/FrameCapture.h"
#include "framework/gfx/Painter.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/ComposedGroup.h"
#include "framework/ui/EventSystem.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "tests/support/ArtefactFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kestal::fw {
namespace {

constexpr int Width = 360;
constexpr int Height = 240;

using Pixels = std::vector<Uint8>;

// A picture with colour and coverage changing across it, so that a wrong
// treatment of alpha shows in its colours.
std::shared_ptr<const Sprite> ArtSprite() {
    std::shared_ptr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, 96, 96, 32, Sprite::PixelFormat),
                                         SDL_FreeSurface);
    for (int y = 0; y < 96; ++y) {
        // Rows are stepped by the pitch, which is in bytes and may be wider than 96 * 4.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < 96; ++x) {
            const float distance = std::hypot(x - 47.5f, y - 47.5f) / 48.0f;
            // Opaque in the middle, clear in the corners. At the centre 1.2 - 0 is clamped to 1,
            // giving 255; at x = 0, y = 47 the distance is about 0.99, giving 53; in a corner it
            // is 1.4, so the result is clamped to 0.
            const auto alpha = static_cast<Uint8>(std::clamp(1.2f - distance, 0.0f, 1.0f) * 255);
            // The factor 2.6 keeps the largest value, 95 * 2.6 = 247, within a byte.
            row[x] = SDL_MapRGBA(surface->format, static_cast<Uint8>(x * 2.6f), 90,
                                 static_cast<Uint8>(y * 2.6f), alpha);
        }
    }
    return std::make_shared<const Sprite>(surface);
}

std::shared_ptr<const Sprite> Stripes() {
    std::shared_ptr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, Sprite::PixelFormat),
                                         SDL_FreeSurface);
    for (int y = 0; y < 64; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < 64; ++x) {
            // Diagonal bands 8 wide: x + y from 0 to 7 is light, 8 to 15 dark. Every pixel is
            // opaque, so whatever shows through the card has a known colour with hard edges.
            const bool light = ((x + y) / 8) % 2 == 0;
            row[x] = light ? SDL_MapRGBA(surface->format, 200, 190, 60, 255)
                           : SDL_MapRGBA(surface->format, 30, 60, 110, 255);
        }
    }
    return std::make_shared<const Sprite>(surface);
}

struct Difference {
    // Average difference of a colour channel, on the scale of 0 to 255.
    double mean = 0.0;
    // Share of pixels with a channel off by more than 24 of 255.
    double far = 0.0;
};

// Both frames must have the same size, and not be empty, since the sums are divided by the pixel
// count. Alpha is left out of the comparison. A single pixel off by 30 in red alone gives a mean
// of 30 / 3 = 10 and, being over 24, counts as far.
Difference Compare(const Pixels& left, const Pixels& right) {
    double total = 0.0;
    std::size_t far = 0;
    for (std::size_t i = 0; i < left.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int difference = std::abs(int(left[i + c]) - int(right[i + c]));
            worst = std::max(worst, difference);
            total += difference;
        }
        far += worst > 24 ? 1 : 0;
    }
    const double pixels = static_cast<double>(left.size() / 4);
    return {total / (pixels * 3.0), static_cast<double>(far) / pixels};
}

std::string Describe(const Difference& difference) {
    return "mean " + std::to_string(difference.mean) + ", far " + std::to_string(difference.far);
}

// A card like the table's on a striped background: a soft glow reaching
// past it, a rounded frame, a picture with soft edges, a label in the
// culture's font, a count badge and a tinted ribbon.
class ComposedGroupSceneTest : public ::testing::Test {
protected:
    // Its own frame loop rather than the scene driver's, since these tests
    // read whole frames of whichever renderer they draw on.
    void SetUp() override {
        // The state of the app and the event system is static and outlives a test, so it is
        // cleared before anything is built. The canvas is made before the output is opened, and
        // the card only once there is an output to draw on.
        App::ResetForTests();
        EventSystem::ResetForTests();
        Display::SetScreen(Width, Height);
        EventSystem::Install();
        _canvas = GameObject::Create("Canvas");
        _canvas->AddComponent<UiRect>();
        _canvas->AddComponent<Canvas>();
        OpenOutput();
        // A skip or a fatal failure inside OpenOutput leaves only that method, so SetUp has to
        // look for it and stop by itself.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        App::SetClearColour(Colour::Black());
        GameObject* background = GameObject::Create("Background", _canvas);
        auto* backgroundRect = background->AddComponent<UiRect>();
        backgroundRect->SetAnchors({0, 0}, {1, 1});
        backgroundRect->SetSizeDelta({0, 0});
        background->AddComponent<Image>()->SetSprite(Stripes());
        _card = BuildCard("en");
    }
    void TearDown() override {
        // The resets come first, while the renderer still exists; the backend that owns it goes
        // last.
        EventSystem::ResetForTests();
        App::ResetForTests();
        _backend.reset();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            App::RunFrame(1.0 / 60.0);
        }
    }

    // Must set _renderer, from which Frame and Save read. An override may skip the test or fail
    // it; SetUp then builds no card.
    virtual void OpenOutput() {
        _backend = std::make_unique<HeadlessBackend>(Width, Height);
        ASSERT_TRUE(_backend->Ok());
        _renderer = _backend->Renderer();
    }

    GameObject* Child(GameObject* parent, const std::string& name, Vec2 position, Vec2 size) {
        GameObject* object = GameObject::Create(name, parent);
        auto* rect = object->AddComponent<UiRect>();
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return object;
    }

    // Builds the parts from back to front, as later children are drawn over earlier ones. It
    // points _label and _count at the newest card's texts, but leaves _card to the caller. The
    // label has no text until a test sets one.
    GameObject* BuildCard(const std::string& culture) {
        GameObject* card = Child(_canvas, "Card", {0, 0}, {120, 170});
        auto* glow = Child(card, "Glow", {6, -4}, {170, 220})->AddComponent<Image>();
        glow->SetSprite(ArtSprite());
        glow->SetColour(Colour(1.0f, 0.85f, 0.3f, 0.8f));
        GameObject* frameObject = Child(card, "Frame", {0, 0}, {0, 0});
        // Anchored to all four sides with no extra size, the frame fills the card and follows when
        // a test resizes it.
        frameObject->Get<UiRect>()->SetAnchors({0, 0}, {1, 1});
        auto* frame = frameObject->AddComponent<Image>();
        frame->SetRoundedRect(12);
        frame->SetColour(Colour::FromBytes(225, 215, 195));
        Child(card, "Art", {0, 20}, {96, 96})->AddComponent<Image>()->SetSprite(ArtSprite());
        auto* ribbon = Child(card, "Ribbon", {0, -45}, {110, 26})->AddComponent<Image>();
        ribbon->SetRoundedRect(6);
        ribbon->SetColour(Colour(0.3f, 0.2f, 0.5f));
        ribbon->SetTint(Colour(1, 1, 1, 0.6f));
        _label = Child(card, "Label", {0, -45}, {110, 24})->AddComponent<Text>();
        _label->SetFont(FontAsset::ForCulture(culture));
        _label->SetFontSize(12);
        _label->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
        _label->SetColour(Colour::White());
        // The badge reaches past the card: 52 + 15 = 67 against a half width of 60, and 77 + 15 =
        // 92 against a half height of 85. A picture cut to the card's own rectangle would lose its
        // corner.
        GameObject* badge = Child(card, "Badge", {52, 77}, {30, 30});
        auto* disc = badge->AddComponent<Image>();
        disc->SetSprite(Sprite::Circle());
        disc->SetColour(Colour::FromBytes(150, 30, 30));
        _count = Child(badge, "Count", {0, 0}, {30, 30})->AddComponent<Text>();
        _count->SetText("3");
        _count->SetFontSize(16);
        _count->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
        return card;
    }

    // The composition happens in the next frame, so tests run one before they read the count.
    ComposedGroup* Compose() { return _card->AddComponent<ComposedGroup>(); }

    // Advances time by a sixtieth of a second as well as drawing, which matters to running fades.
    // The pixel at x, y starts at byte (y * Width + x) * 4, in the order red, green, blue, alpha.
    Pixels Frame() {
        App::RunFrame(1.0 / 60.0);
        Pixels pixels(Width * Height * 4);
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), Width * 4);
        return pixels;
    }

    // The same scene drawn directly, the group switched off for one frame.
    Pixels DirectFrame(ComposedGroup& group) {
        group.SetEnabled(false);
        Pixels pixels = Frame();
        group.SetEnabled(true);
        return pixels;
    }

    // What the card faded as one picture looks like: the background where
    // it is not, the card drawn directly at full alpha where it is, mixed
    // by the alpha. Its parts do not show through each other, while each
    // fades separately when drawn directly.
    Pixels FadedAsOne(ComposedGroup& group, CanvasGroup& fader) {
        // The fader's own alpha is put back before returning, so a caller can go on with the same
        // fade. Two frames pass on the way.
        const float alpha = fader.Alpha();
        fader.SetAlpha(0.0f);
        const Pixels background = DirectFrame(group);
        fader.SetAlpha(1.0f);
        const Pixels card = DirectFrame(group);
        fader.SetAlpha(alpha);
        Pixels mixed(card.size());
        for (std::size_t i = 0; i < card.size(); ++i) {
            // With alpha 0.5, a background of 200 and a card of 30 give 200 - 85 = 115. The bytes
            // are widened to int before the subtraction, so a card darker than the background
            // gives a proper negative step.
            mixed[i] = static_cast<Uint8>(std::lround(background[i] + alpha * (card[i] - background[i])));
        }
        return mixed;
    }

    // Saves what the renderer holds at the moment, so it is called right after the frame it should
    // show.
    void Save(const std::string& name) const {
        FrameCapture::SavePng(_renderer, test::ArtefactFolder() / (name + ".png"));
    }

    void ExpectSame(const Pixels& composed, const Pixels& direct, const std::string& what) {
        const Difference difference = Compare(composed, direct);
        // An average below one step of 255 allows for rounding. The second limit catches damage
        // confined to a small place, which the average would hide: 0.002 of 360 * 240 pixels is
        // about 172.
        EXPECT_LT(difference.mean, 1.0) << what << ": " << Describe(difference);
        EXPECT_LT(difference.far, 0.002) << what << ": " << Describe(difference);
    }

    struct Look {
        std::string culture;
        std::string label;
        float alpha;
    };
    // The card in three scripts and faded, composed and drawn directly.
    void ExpectCulturesAndFadesMatch(const std::string& prefix) {
        const std::vector<Look> looks{{"en", "Ashen Key", 1.0f},
                                      {"ru", "Пепельный ключ", 1.0f},
                                      {"zh-hans", "灰烬钥匙", 1.0f},
                                      {"en", "Ashen Key", 0.5f},
                                      {"zh-hans", "灰烬钥匙", 0.35f}};
        for (const Look& look : looks) {
            // Destroyed at once, so that the old card is not in the frame drawn next.
            _card->DestroyNow();
            _card = BuildCard(look.culture);
            _label->SetText(look.label);
            auto* fader = _card->AddComponent<CanvasGroup>();
            fader->SetAlpha(look.alpha);
            // The suffix keeps a faded picture from overwriting the full one of the same culture.
            const std::string name = prefix + look.culture + (look.alpha < 1.0f ? "-faded" : "");
            // Drawn before the group exists, so this frame cannot have gone through a composed
            // picture.
            const Pixels direct = Frame();
            Save("composed-card-direct-" + name);
            auto* group = Compose();
            const Pixels composed = Frame();
            Save("composed-card-" + name);
            EXPECT_EQ(group->Compositions(), 1);
            ExpectSame(composed, look.alpha < 1.0f ? FadedAsOne(*group, *fader) : direct,
                       name + " at alpha " + std::to_string(look.alpha));
            // FadedAsOne has by now changed the alpha and switched the group off and on again;
            // none of that may cost a second composition.
            EXPECT_EQ(group->Compositions(), 1);
        }
    }

    // Later cards hide most of the earlier ones; what they hide is left out.
    void ExpectOverlappingCardsMatch(const std::string& prefix) {
        std::vector<ComposedGroup*> groups;
        for (int i = 0; i < 6; ++i) {
            GameObject* card = BuildCard(i % 2 ? "ru" : "en");
            _label->SetText(i % 2 ? "Пепельный ключ" : "Ashen Key");
            // Cards 120 wide stand 37 apart, from x = -110 to x = 75, so each covers most of the
            // one before. The height cycles through -20, -7 and 6, which leaves strips of
            // different shape in sight.
            card->Get<UiRect>()->SetAnchoredPosition({-110.0f + i * 37.0f, (i % 3) * 13.0f - 20.0f});
            groups.push_back(card->AddComponent<ComposedGroup>());
        }
        const Pixels composed = Frame();
        Save(prefix + "composed-cards-overlapping");
        // All groups go off together, so the reference frame contains no composed card.
        for (ComposedGroup* group : groups) {
            group->SetEnabled(false);
        }
        const Pixels direct = Frame();
        ExpectSame(composed, direct, prefix + "overlapping cards");
    }

    // Owns the renderer of the headless tests; stays null in the window tests.
    std::unique_ptr<HeadlessBackend> _backend;
    // Not owned here: it belongs to the backend or, in the window tests, to _windowRenderer.
    SDL_Renderer* _renderer = nullptr;
    GameObject* _canvas = nullptr;
    GameObject* _card = nullptr;
    Text* _label = nullptr;
    Text* _count = nullptr;
};

TEST_F(ComposedGroupSceneTest, ComposedCardLooksLikeTheCardDrawnDirectly) {
    ExpectCulturesAndFadesMatch("");
}

TEST_F(ComposedGroupSceneTest, OverlappingCardsLookAsIfDrawnDirectly) {
    ExpectOverlappingCardsMatch("");
}

TEST_F(ComposedGroupSceneTest, AStillCoverUnderMovingCardsIsComposedOnce) {
    GameObject* background = _canvas->FindChild("Background");
    // Two groups lie over each other here. The card moving above must not make the cover count as
    // changed.
    auto* cover = background->AddComponent<ComposedGroup>();
    auto* card = Compose();
    for (int step = 0; step < 10; ++step) {
        _card->Get<UiRect>()->SetAnchoredPosition({step * 9.0f - 45.0f, 0});
        Frame();
    }
    EXPECT_EQ(cover->Compositions(), 1);
    EXPECT_EQ(card->Compositions(), 1);
    // DirectFrame switches off only the card's group, so the cover's is switched off by hand
    // around it.
    cover->SetEnabled(false);
    const Pixels direct = DirectFrame(*card);
    cover->SetEnabled(true);
    ExpectSame(Frame(), direct, "cover and card");
}

TEST_F(ComposedGroupSceneTest, ChangesInsideShowInTheNextFrame) {
    // The changes run in order on one card and build on each other: the badge is hidden before it
    // is shown, and the seal added before it is removed.
    struct Change {
        std::string what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes{
        {"label text", [&] { _label->SetText("Kestal"); }},
        {"count text", [&] { _count->SetText("12"); }},
        {"label font", [&] { _label->SetFont(FontAsset::ForCulture("zh-hans")); }},
        {"frame colour",
         [&] { _card->FindChild("Frame")->Get<Image>()->SetColour(Colour::FromBytes(90, 160, 120)); }},
        {"art sprite", [&] { _card->FindChild("Art")->Get<Image>()->SetSprite(Sprite::Circle()); }},
        {"ribbon tint", [&] { _card->FindChild("Ribbon")->Get<Image>()->SetTint(Colour(1, 0.5f, 0.5f)); }},
        {"badge hidden", [&] { _card->FindChild("Badge")->SetActive(false); }},
        {"badge shown", [&] { _card->FindChild("Badge")->SetActive(true); }},
        {"badge moved",
         [&] {
             _card->FindChild("Badge")->Get<UiRect>()->SetAnchoredPosition({-52, 77});
         }},
        {"inner alpha", [&] { _card->FindChild("Art")->AddComponent<CanvasGroup>()->SetAlpha(0.3f); }},
        {"card resized",
         [&] {
             _card->Get<UiRect>()->SetSizeDelta({150, 170});
         }},
        {"child added",
         [&] {
             Child(_card, "Seal", {-40, 60}, {20, 20})->AddComponent<Image>()->SetColour(Colour(0, 0, 1));
         }},
        {"child removed", [&] { _card->FindChild("Seal")->Destroy(); }},
        {"order changed", [&] { _card->FindChild("Ribbon")->SetLast(); }},
    };
    _label->SetText("Ashen Key");
    auto* group = Compose();
    Frame();
    // A second frame with nothing changed, which must leave the count at one.
    Pixels before = Frame();
    ASSERT_EQ(group->Compositions(), 1);
    for (const Change& change : changes) {
        const int compositions = group->Compositions();
        change.apply();
        const Pixels after = Frame();
        // Exactly one more: none would mean a stale picture, two that the change was taken up
        // twice.
        EXPECT_EQ(group->Compositions(), compositions + 1) << change.what;
        // A small change, such as a digit in the badge, could stay within the limits of
        // ExpectSame, so it is also checked that something differs at all.
        EXPECT_GT(Compare(after, before).mean, 0.0) << change.what << " does not show";
        ExpectSame(after, DirectFrame(*group), change.what);
        // Taken with the group on again, so the next comparison is between two composed frames and
        // sees only the change itself.
        before = Frame();
    }
    Save("composed-card-changed");
}

TEST_F(ComposedGroupSceneTest, MovingTurningOrFadingTheWholeCardDoesNotRecompose) {
    _label->SetText("Ashen Key");
    auto* group = Compose();
    Frame();
    // Counted after the first frame, when the card's texts have been drawn once.
    const std::size_t rasterised = EventSystem::TextRasterisations();
    UiRect* rect = _card->Get<UiRect>();
    auto* alpha = _card->AddComponent<CanvasGroup>();
    for (int step = 1; step <= 10; ++step) {
        rect->SetAnchoredPosition({step * 7.0f, step * -3.0f});
        alpha->SetAlpha(1.0f - step * 0.05f);
        // The card goes behind the background and back to the front between frames, so its place
        // among its siblings is touched as well.
        _card->SetSiblingIndex(0);
        _card->SetLast();
        Frame();
    }
    ExpectSame(Frame(), FadedAsOne(*group, *alpha), "moved and faded");
    rect->SetRotation(15.0f);
    alpha->SetAlpha(1.0f);
    const Pixels turned = Frame();
    Save("composed-card-turned");
    // The picture is sampled once more when drawn turned, so its edges may
    // fall a pixel apart from the parts turned one by one.
    EXPECT_LT(Compare(turned, DirectFrame(*group)).mean, 2.5);
    EXPECT_EQ(group->Compositions(), 1);
    // The texts live in the composed picture, and the direct frames in between find them already
    // rasterised.
    EXPECT_EQ(EventSystem::TextRasterisations(), rasterised);
}

TEST_F(ComposedGroupSceneTest, ZoomRecomposesAtMostEveryFewStepsAndOnceWhereItSettles) {
    _label->SetText("Ashen Key");
    auto* group = Compose();
    Frame();
    UiRect* rect = _card->Get<UiRect>();
    for (int step = 1; step <= 20; ++step) {
        // Runs from 1.02 to 1.4 in 20 frames, a new scale in each.
        const float scale = 1.0f + step * 0.02f;
        rect->SetLocalScale({scale, scale, 1});
        Frame();
    }
    // 1.4 times is about half a doubling: two or three recompositions on
    // the way, then one where it rests.
    EXPECT_LE(group->Compositions(), 4);
    const int whileZooming = group->Compositions();
    // The first frame in which the scale stays the same: the card has come to rest and is composed
    // once more at its final size.
    Frame();
    EXPECT_EQ(group->Compositions(), whileZooming + 1);
    Frames(3);
    EXPECT_EQ(group->Compositions(), whileZooming + 1);
    ExpectSame(Frame(), DirectFrame(*group), "zoomed");
    Save("composed-card-zoomed");
}

TEST_F(ComposedGroupSceneTest, AFadeInsideRecomposesOnlyWhileItRuns) {
    _label->SetText("Ashen Key");
    auto* group = Compose();
    Frame();
    auto* glow = _card->FindChild("Ribbon")->Get<Image>();
    glow->CrossFadeAlpha(0.0f, 0.25f, true);
    Frames(30);
    const int afterFade = group->Compositions();
    // 0.25 s is 15 frames at 60 a second, each with a new alpha, and the first composition makes
    // 16. The range allows a frame or two at either end.
    EXPECT_GE(afterFade, 14);
    EXPECT_LE(afterFade, 18);
    Frames(10);
    EXPECT_EQ(group->Compositions(), afterFade);
    ExpectSame(Frame(), DirectFrame(*group), "faded out");
}

TEST_F(ComposedGroupSceneTest, ACardSeenFromBehindIsDrawnDirectly) {
    auto* group = Compose();
    Frame();
    _card->Get<UiRect>()->SetRotation(0, 180);
    const Pixels turned = Frame();
    // Exactly equal, without the usual tolerance, because both frames draw the parts directly. The
    // count stays at the one composition made before the turn.
    EXPECT_EQ(Compare(turned, DirectFrame(*group)).mean, 0.0);
    EXPECT_EQ(group->Compositions(), 1);
}

TEST_F(ComposedGroupSceneTest, APartIgnoringTheCardsFadeIsDrawnDirectlyAndKeepsItsAlpha) {
    auto* group = Compose();
    auto* fader = _card->AddComponent<CanvasGroup>();
    Frame();
    // An effect on the card stays in sight while the card fades out.
    GameObject* effect = Child(_card, "Effect", {0, 0}, {60, 60});
    // Its alpha is not multiplied by the card's, so one picture faded as a whole could not show it
    // properly.
    effect->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    effect->AddComponent<Image>()->SetColour(Colour(0.9f, 0.2f, 0.1f));
    fader->SetAlpha(0.0f);
    const Pixels faded = Frame();
    EXPECT_EQ(Compare(faded, DirectFrame(*group)).mean, 0.0);
    const std::size_t middle = (Height / 2 * Width + Width / 2) * 4;
    // The red of the middle pixel. The effect's 0.9 gives about 229, while the lighter stripe has
    // 200 at most, so only the effect can pass.
    EXPECT_GT(faded[middle], 200);
    EXPECT_EQ(group->Compositions(), 1);
    // Once it is gone the card is one picture again.
    effect->DestroyNow();
    fader->SetAlpha(1.0f);
    ExpectSame(Frame(), DirectFrame(*group), "after the effect");
    EXPECT_EQ(group->Compositions(), 2);
}

TEST_F(ComposedGroupSceneTest, RaycastsStillReachTheChildren) {
    Compose();
    // The card is composed before the ray is cast, so the hits show that its parts are still found
    // one by one.
    Frame();
    // The badge's centre: the card's centre plus its offset, y up.
    const auto hits = EventSystem::RaycastAll({Width / 2.0f + 52, Height / 2.0f + 77});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object->Name(), "Count");
    // Hits come topmost first. The count has the same 30 by 30 area as the badge beneath it, so
    // both are hit, in that order.
    ASSERT_GE(hits.size(), 3u);
    EXPECT_EQ(hits[1].object->Name(), "Badge");
    EXPECT_EQ(hits.back().object->Name(), "Background");
}

TEST_F(ComposedGroupSceneTest, ThePictureOfAGoneCardIsDroppedAfterAWhile) {
    Compose();
    Frame();
    Painter* painter = EventSystem::FramePainter();
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->Layers(), 1);
    _card->Destroy();
    // Tests both sides of the limit: one frame short of the lifetime the picture is still held,
    // and the next frame drops it.
    Frames(static_cast<int>(Painter::LayerLifetimeFrames) - 1);
    EXPECT_EQ(painter->Layers(), 1);
    Frames(1);
    EXPECT_EQ(painter->Layers(), 0);
}

TEST_F(ComposedGroupSceneTest, ANewRendererGetsTheCardComposedAgain) {
    auto* group = Compose();
    Frame();
    // The old renderer outlives the frame that lets go of its textures.
    auto previous = std::move(_backend);
    _backend = std::make_unique<HeadlessBackend>(Width, Height);
    // Has to follow the new backend, or Frame would read from the old renderer.
    _renderer = _backend->Renderer();
    Frame();
    previous.reset();
    // The first picture belonged to the old renderer, so the card is composed a second time for
    // the new one.
    EXPECT_EQ(group->Compositions(), 2);
}

// The same on a window's renderer (OpenGL where there is one), whose
// layers keep their colours multiplied by alpha and whose pictures go out
// in one list of triangles. Runs only where a display exists.
class ComposedGroupWindowSceneTest : public ComposedGroupSceneTest {
protected:
    void OpenOutput() override {
        const char* display = std::getenv("DISPLAY");
        // An unset and an empty variable both count as having no display.
        if (!display || !*display) {
            GTEST_SKIP() << "no display; run under xvfb-run";
        }
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        _window.reset(
            SDL_CreateWindow("composed", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, Width, Height, 0),
            SDL_DestroyWindow);
        ASSERT_NE(_window, nullptr) << SDL_GetError();
        _windowRenderer.reset(SDL_CreateRenderer(_window.get(), -1, 0), SDL_DestroyRenderer);
        ASSERT_NE(_windowRenderer, nullptr) << SDL_GetError();
        _renderer = _windowRenderer.get();
        App::SetRenderer(_renderer);
        Display::SetScreen(Width, Height);
    }
    // Everything goes in the reverse order of its making: the scene while the renderer lives, the
    // renderer before its window, the video subsystem last. Whether a window was opened is noted
    // first, because the reset clears the pointer; a skipped test has none and leaves the
    // subsystem alone.
    void TearDown() override {
        ComposedGroupSceneTest::TearDown();
        const bool opened = _window != nullptr;
        _windowRenderer.reset();
        _window.reset();
        if (opened) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    // Declared before the renderer, so that the window also outlives it when the members are
    // destroyed.
    std::shared_ptr<SDL_Window> _window;
    std::shared_ptr<SDL_Renderer> _windowRenderer;
};

TEST_F(ComposedGroupWindowSceneTest, ComposedCardsLookLikeCardsDrawnDirectly) {
    ExpectCulturesAndFadesMatch("window-");
    // Removes the last card of the loop above, which leaves just the six overlapping ones.
    _card->DestroyNow();
    ExpectOverlappingCardsMatch("window-");
}

} // namespace
} // namespace kestal::fw
