/*
 * Creates a canvas with a turning spinner in its bottom right corner and keeps one such canvas as
 * the shared instance. Create assembles the objects and hands the image and the rotating icon to
 * the LoadingAnimation; OnCreate decides whether the new canvas becomes the instance or is
 * destroyed as a duplicate.
 */
#include "frontend/startup/CanvasAnimation.h"

#include "framework/GameObject.h"
#include "framework/Ref.h"
#include "framework/gfx/Sprite.h"
#include "framework/ui/Image.h"
#include "framework/ui/UiRect.h"
#include "frontend/ScreenParts.h"
#include "frontend/startup/LoadingAnimation.h"
#include "frontend/startup/LoadingIcon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestal {

namespace {

constexpr float SpinnerSize = 64;
constexpr float SpinnerMargin = 48;
// Degrees a second, clockwise: a little under a turn a second.
constexpr float SpinnerSpeed = -300;

fw::Ref<CanvasAnimation>& SharedInstance() {
    static fw::Ref<CanvasAnimation> instance;
    return instance;
}

// A ring whose brightness fades round it, from its head at the top to
// nothing after three quarters of a turn, so its turning shows at once.
std::shared_ptr<const fw::Sprite> SpinnerSprite() {
    return fw::Sprite::Painted("loading-spinner", 128, [](float u, float v) {
        const float x = u - 0.5f, y = 0.5f - v;
        const float radius = std::sqrt(x * x + y * y);
        // Full at radius 0.38 and gone 0.08 to either side, so the ring lies between 0.30 and
        // 0.46, inside the sprite's 0.5.
        const float edge = std::clamp(1.0f - std::abs(radius - 0.38f) / 0.08f, 0.0f, 1.0f);
        // Clockwise from the top, 0 to 1 round the ring.
        float turn = std::atan2(x, y) / (2.0f * std::numbers::pi_v<float>);
        if (turn < 0)
            turn += 1.0f;
        // Three eighths of the way round gives 1 - 0.375 / 0.75 = 0.5; from 0.75 on the clamp
        // keeps it at nothing.
        const float tail = std::clamp(1.0f - turn / 0.75f, 0.0f, 1.0f);
        // The factor flattens the middle of the band: an edge of 0.625 or more is fully bright,
        // and only the rims fade.
        return std::min(1.0f, edge * 1.6f) * tail;
    });
}

} // namespace

CanvasAnimation* CanvasAnimation::Instance() {
    return SharedInstance().Get();
}

CanvasAnimation& CanvasAnimation::Create() {
    fw::BuildScope scope;
    fw::GameObject* root = ScreenParts::Canvas("CanvasAnimation", SortOrder);
    auto& canvas = *root->AddComponent<CanvasAnimation>();

    fw::GameObject* spinner = fw::GameObject::Create("LoadingAnimation", root);
    auto* rect = spinner->AddComponent<fw::UiRect>();
    rect->SetAnchors({1, 0}, {1, 0});
    // The centre lies 48 + 32 = 80 in from both edges, which leaves the margin of 48 clear.
    rect->SetAnchoredPosition({-SpinnerMargin - SpinnerSize / 2, SpinnerMargin + SpinnerSize / 2});
    rect->SetSizeDelta({SpinnerSize, SpinnerSize});
    auto* image = spinner->AddComponent<fw::Image>();
    image->SetSprite(SpinnerSprite());
    image->SetColour(ScreenParts::Lamp);
    image->raycastTarget = false;
    auto* icon = spinner->AddComponent<LoadingIcon>();
    icon->rotationSpeed = SpinnerSpeed;
    auto* animation = spinner->AddComponent<LoadingAnimation>();
    animation->image = image;
    animation->animator = icon;
    return canvas;
}

void CanvasAnimation::OnCreate() {
    // The first canvas stays; a later one removes itself before it can replace the reference or be
    // marked persistent.
    if (Instance() != nullptr && Instance() != this) {
        Owner().Destroy();
        return;
    }
    SharedInstance() = this;
    Owner().MarkPersistent();
}

void CanvasAnimation::ResetForTests() {
    SharedInstance().Reset();
}

} // namespace kestal
