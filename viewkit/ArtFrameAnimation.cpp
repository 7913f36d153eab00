/*
 * Steps through the frames by elapsed time in one task, touching the picture only when the index
 * changes, and clears the override at the end.
 */
#include "viewkit/ArtFrameAnimation.h"

#include "framework/Time.h"
#include "framework/ui/Image.h"

#include <cmath>

namespace kestal {

fw::Task ArtFrameAnimation::Play(fw::Ref<fw::Image> artwork,
                                 std::vector<std::shared_ptr<const fw::Sprite>> frames, float duration,
                                 int frameCount) {
    // No index equals -1, so the first pass sets a sprite.
    int shown = -1;
    for (float elapsed = 0.0f; elapsed < duration;) {
        elapsed += fw::Time::Delta();
        // Example: with 4 frames over 1 s, 0.6 s gives floor(2.4) = 2. The last pass can reach
        // index 4, one past the end, which the bounds check below turns into no override.
        const int index = frameCount == 1 ? 0 : static_cast<int>(std::floor(elapsed / duration * frameCount));
        if (index != shown && artwork) {
            shown = index;
            artwork->SetOverrideSprite(index < static_cast<int>(frames.size()) ? frames[index] : nullptr);
        }
        co_await fw::NextFrame();
    }
    if (artwork)
        artwork->SetOverrideSprite(nullptr);
}

} // namespace kestal
