#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Task.h"
#include "framework/anim/Curve.h"
#include "situations/notifier/IImageBurner.h"

#include <string>
#include <vector>

namespace kestal {

namespace fw {
class GameObject;
class Image;
} // namespace fw

// One picture being burnt into the table, and how long it has shown.
struct BurnImage {
    fw::Ref<fw::Image> image;
    float duration = 0.0f;
    float timeSpent = 0.0f;
};

// Pictures some recipes leave on the table under their situation, fading
// over their lifetime by the alpha curve. The pictures are kept switched
// off once faded and serve the next burns.
class TabletopImageBurner : public fw::Component, public IImageBurner {
public:
    static constexpr const char* burnImagePath = "burnImages/";
    static constexpr const char* BurnSound = "FXBurnImage";

    // The template of one picture.
    std::string burnImagePrefab;
    // From the picture's age over its lifetime (0 to 1) to its alpha.
    fw::Curve burnAlphaCurve{{0.0f, 1.0f}, {0.6f, 0.7f}, {1.0f, 0.0f}};

    void ShowImageBurn(const std::string& spriteName, DraggableToken* token, float duration, float scale,
                       ImageLayoutConfig config) override;

    // Every picture made so far, shown or not.
    const std::vector<fw::Ref<fw::Image>>& Pool() const { return imagePool; }
    std::size_t ActiveCount() const { return activeImages.size(); }

private:
    fw::Image* FreeImage();
    fw::Task FadeImages();

    std::vector<fw::Ref<fw::Image>> imagePool;
    std::vector<BurnImage> activeImages;
    fw::TaskHandle _fading;
};

} // namespace kestal
