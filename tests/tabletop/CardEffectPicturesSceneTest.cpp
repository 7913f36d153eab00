#include "framework/Assets.h"
#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/gfx/Camera.h"
#include "framework/gfx/Sprite.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/ComposedGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "tabletop/effects/CardEffect.h"
#include "tabletop/effects/CardEffectTemplates.h"
#include "tests/support/SceneBuilding.h"
#include "tests/support/SceneDriver.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <map>

namespace kestal {
namespace {

constexpr double FrameSeconds = 0.01;
constexpr int FrameBound = 600;

// What sits under one effect on the table: a card (or a verb token) of some
// art, and the effect's name below it.
struct Sample {
    std::string path;
    fw::Colour art;
    bool verb = false;
};

// A table through the perspective camera, as the game shows it, with a row
// of samples each playing its effect, so every effect can be seen side by
// side at the same moment of its life.
class CardEffectPicturesSceneTest : public ::testing::TestWithParam<test::SceneDriver::ScreenSize> {
protected:
    CardEffectPicturesSceneTest() : driver({.screen = GetParam(), .frameSeconds = FrameSeconds}) {
        // The templates' own pictures, as the game ships them.
        fw::Assets::SetRoot(std::string(KESTAL_SOURCE_DIR) + "/resources");
        fw::Sprite::ResetForTests();
        CardEffectTemplates::Register();
        fw::Camera::Main()->position = {0, 0, -700};
    }
    ~CardEffectPicturesSceneTest() override {
        fw::Blueprints::ResetForTests();
        fw::Sprite::ResetForTests();
        fw::Assets::ResetForTests();
    }

    // The table and a token for each sample, in rows of `perRow`.
    void Lay(const std::vector<Sample>& samples, int perRow) {
        if (table) {
            table->DestroyNow();
        }
        table = test::Panel("Table", nullptr, {0, 0}, {2400, 1400}, fw::Colour::FromBytes(28, 34, 40));
        table->AddComponent<fw::Canvas>()->renderMode = fw::Canvas::RenderMode::Camera;
        tokens.clear();
        const int rows = (static_cast<int>(samples.size()) + perRow - 1) / perRow;
        for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
            const int row = i / perRow;
            const int column = i % perRow;
            const int inRow = std::min(perRow, static_cast<int>(samples.size()) - row * perRow);
            const fw::Vec2 at{(column - (inRow - 1) / 2.0f) * 210.0f,
                              ((rows - 1) / 2.0f - row) * 330.0f + 10.0f};
            tokens.push_back(Token(samples[i], at));
        }
    }

    fw::GameObject* Token(const Sample& sample, fw::Vec2 at) {
        const std::string name = sample.path.substr(sample.path.rfind('/') + 1);
        const fw::Vec2 size = sample.verb ? fw::Vec2{150, 150} : fw::Vec2{150, 230};
        fw::GameObject* token = test::Panel("Card_" + name, table.Get(), at, size,
                                            sample.verb ? fw::Colour::FromBytes(70, 74, 86)
                                                        : fw::Colour::FromBytes(236, 226, 200),
                                            sample.verb ? 75 : 12);
        token->AddComponent<fw::CanvasGroup>();
        // Drawn as one picture, as the game's tokens are.
        token->AddComponent<fw::ComposedGroup>();
        test::Panel("Art", token, {0, sample.verb ? 0.0f : 25.0f},
                    sample.verb ? fw::Vec2{96, 96} : fw::Vec2{126, 150}, sample.art, sample.verb ? 48 : 8);
        if (!sample.verb) {
            test::Panel("LabelBack", token, {0, -82}, {140, 44}, fw::Colour::FromBytes(215, 204, 176), 6);
        }
        fw::Text* caption = test::Label("Caption", table.Get(), at + fw::Vec2{0, -size.y / 2 - 24}, {200, 30},
                                        name, "en", 16);
        caption->SetColour(fw::Colour::FromBytes(214, 220, 228));
        caption->SetAlignment(fw::HorizontalAlign::Center, fw::VerticalAlign::Middle);
        return token;
    }

    // Spawns the sample's effect and starts it on its token (a one-off
    // effect is only placed there).
    fw::GameObject* Play(size_t index, const Sample& sample) {
        fw::GameObject* token = tokens[index].Get();
        fw::GameObject* effect = fw::Blueprints::Spawn(sample.path, token);
        if (auto* cardEffect = effect->Get<CardEffect>()) {
            cardEffect->StartAnim(*token->Get<fw::UiRect>());
        }
        return effect;
    }

    // How long each sample's effect plays, in frames: until its card is
    // destroyed or, for the others, the effect is.
    std::vector<int> Lengths(const std::vector<Sample>& samples, int perRow) {
        Lay(samples, perRow);
        std::vector<fw::Ref<fw::GameObject>> watched;
        for (size_t i = 0; i < samples.size(); ++i) {
            fw::GameObject* effect = Play(i, samples[i]);
            const bool removes = samples[i].path.starts_with(CardEffectTemplates::RemoveCardFolder);
            watched.emplace_back(removes ? tokens[i].Get() : effect);
        }
        std::vector<int> lengths(samples.size(), FrameBound);
        for (int frame = 1; frame <= FrameBound; ++frame) {
            driver.Frames(1);
            for (size_t i = 0; i < watched.size(); ++i) {
                if (!watched[i] && lengths[i] == FrameBound) {
                    lengths[i] = frame;
                }
            }
            if (std::ranges::none_of(watched, [](const auto& ref) { return bool(ref); })) {
                break;
            }
        }
        return lengths;
    }

    // Every effect started so that all reach the same share of their lives
    // (a half: their midpoints) at the same frame, and that frame kept as a
    // picture.
    void PictureAt(const std::vector<Sample>& samples, int perRow, float share, const std::string& picture) {
        const std::vector<int> lengths = Lengths(samples, perRow);
        Lay(samples, perRow);
        auto at = [share](int length) { return static_cast<int>(static_cast<float>(length) * share); };
        const int moment = at(*std::ranges::max_element(lengths));
        for (int frame = 0; frame <= moment; ++frame) {
            for (size_t i = 0; i < samples.size(); ++i) {
                if (frame == moment - at(lengths[i])) {
                    Play(i, samples[i]);
                }
            }
            driver.Frames(1);
        }
        std::cout << "picture: " << driver.SavePicture(picture) << "\n";
    }

    test::SceneDriver driver;
    fw::Ref<fw::GameObject> table;
    std::vector<fw::Ref<fw::GameObject>> tokens;
};

TEST_P(CardEffectPicturesSceneTest, EveryRemovalAtItsMidpoint) {
    const fw::Colour arts[] = {
        fw::Colour::FromBytes(120, 120, 130), fw::Colour::FromBytes(220, 110, 50),
        fw::Colour::FromBytes(120, 190, 230), fw::Colour::FromBytes(150, 90, 160),
        fw::Colour::FromBytes(90, 150, 90),
    };
    std::vector<Sample> samples;
    for (const std::string& path : CardEffectTemplates::All()) {
        if (path.starts_with(CardEffectTemplates::RemoveCardFolder)) {
            samples.push_back({path, arts[samples.size() % std::size(arts)]});
        }
    }
    ASSERT_EQ(samples.size(), 11u);
    PictureAt(samples, 6, 0.5f, "card-effects-removal-midpoints");
    // Early on, the templates' own pictures say what is happening.
    PictureAt(samples, 6, 0.15f, "card-effects-removal-early");
}

TEST_P(CardEffectPicturesSceneTest, TheEndingLightsAndTheTokenEffectsAtTheirMidpoints) {
    const fw::Colour art = fw::Colour::FromBytes(200, 170, 90);
    std::vector<Sample> samples;
    for (const std::string& path : CardEffectTemplates::All()) {
        if (!path.starts_with(CardEffectTemplates::RemoveCardFolder)) {
            samples.push_back({path, art, path != CardEffectTemplates::CardPing});
        }
    }
    PictureAt(samples, 5, 0.5f, "card-effects-token-midpoints");
}

INSTANTIATE_TEST_SUITE_P(Screens, CardEffectPicturesSceneTest,
                         ::testing::ValuesIn(test::SceneDriver::PhoneScreens()), [](const auto& testInfo) {
                             return std::to_string(testInfo.param.width) + "x" +
                                    std::to_string(testInfo.param.height);
                         });

} // namespace
} // namespace kestal
