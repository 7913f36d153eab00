#pragma once

#include "framework/Ref.h"
#include "framework/Task.h"

#include <memory>
#include <vector>

namespace kestal {

namespace fw {
class Image;
class Sprite;
} // namespace fw

// A token's art played as a flip-book: the frames shown one after another
// over a time as the picture's override, then the picture itself again.
class ArtFrameAnimation {
public:
    // Frame floor(elapsed / duration * frameCount) shows each frame it is
    // reached (the only one when there is one); past the last frame nothing
    // overrides the picture. An art gone meanwhile ends nothing early.
    static fw::Task Play(fw::Ref<fw::Image> artwork, std::vector<std::shared_ptr<const fw::Sprite>> frames,
                         float duration, int frameCount);
};

} // namespace kestal
