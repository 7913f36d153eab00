/*
 * Shows pictures that fade out on the table, reusing those that have finished. Each burn takes a
 * switched-off picture from the pool, or spawns one, and joins the active list. A single task ages
 * that whole list frame by frame and switches a picture off when its time is up, which frees it
 * for FreeImage.
 */
#include "situations/burner/TabletopImageBurner.h"

#include "engine/SoundEffects.h"
#include "framework/Blueprints.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/Time.h"
#include "framework/ui/Image.h"
#include "framework/ui/UiRect.h"
#include "tabletop/tokens/DraggableToken.h"
#include "viewkit/ResourcesManager.h"

namespace kestal {

namespace {

fw::Vec2 PivotOf(ImageLayoutConfig config) {
    return config == ImageLayoutConfig::LowerLeftCorner ? fw::Vec2{0, 0} : fw::Vec2{0.5f, 0.5f};
}

} // namespace

void TabletopImageBurner::ShowImageBurn(const std::string& spriteName, DraggableToken* token, float duration,
                                        float scale, ImageLayoutConfig config) {
    auto sprite = ResourcesManager::GetSprite(burnImagePath, spriteName, false);
    // Settled before a picture is taken or the sound plays, so a missing sprite leaves nothing
    // behind but the warning.
    if (!sprite) {
        fw::GameLog::Log(std::string("Can't find a sprite at ") + burnImagePath + spriteName + "!",
                         fw::MessageLevel::Warning);
        return;
    }
    fw::Image* image = FreeImage();
    if (image == nullptr) {
        return;
    }
    SoundEffects::Play(BurnSound);
    image->SetSprite(std::move(sprite));
    image->SetNativeSize();
    // A reused picture still has the alpha its last fade ended on; white makes it opaque again.
    image->SetColour(fw::Colour::White());
    fw::UiRect& rect = *image->Owner().Get<fw::UiRect>();
    rect.SetPivot(PivotOf(config));
    image->Owner().SetActive(true);
    if (token != nullptr) {
        rect.SetWorldPosition(token->RectTransform().WorldPosition());
    }
    rect.SetRotation(0);
    rect.SetLocalScale({scale, scale, scale});
    // Listed before the task starts, because FadeImages ends at once on an empty list.
    activeImages.push_back({image, duration, 0.0f});
    // A running task picks up the new entry by itself; a second one would age every picture twice
    // per frame.
    if (_fading.Done()) {
        _fading = Run(FadeImages());
    }
}

fw::Image* TabletopImageBurner::FreeImage() {
    for (const fw::Ref<fw::Image>& pooled : imagePool) {
        if (pooled && !pooled->Owner().IsActiveSelf()) {
            return pooled.Get();
        }
    }
    fw::GameObject* made = fw::Blueprints::Spawn(burnImagePrefab, &Owner());
    fw::Image* image = made != nullptr ? made->Get<fw::Image>() : nullptr;
    if (image == nullptr) {
        fw::GameLog::Log("No burn picture template " + burnImagePrefab, fw::MessageLevel::Error);
        return nullptr;
    }
    imagePool.emplace_back(image);
    return image;
}

fw::Task TabletopImageBurner::FadeImages() {
    while (!activeImages.empty()) {
        // Counting down keeps the erase below harmless: with three entries, erasing index 1 moves
        // only the last one, already handled, and index 0 comes next.
        for (auto burn = activeImages.size(); burn-- > 0;) {
            BurnImage& shown = activeImages[burn];
            shown.timeSpent += fw::Time::Delta();
            fw::Image* image = shown.image.Get();
            if (image == nullptr || shown.timeSpent > shown.duration) {
                if (image != nullptr) {
                    image->Owner().SetActive(false);
                }
                activeImages.erase(activeImages.begin() + static_cast<std::ptrdiff_t>(burn));
                continue;
            }
            fw::Colour colour = image->GetColour();
            // With the default curve, 1.2 seconds into a duration of 2 gives 0.6, so an alpha of
            // 0.7.
            colour.a = burnAlphaCurve.Evaluate(shown.timeSpent / shown.duration);
            image->SetColour(colour);
        }
        co_await fw::NextFrame();
    }
}

} // namespace kestal
