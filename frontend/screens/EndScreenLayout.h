#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"

#include <memory>

namespace kestal {

namespace fw {
class Camera;
class CanvasScaler;
class UiRect;
} // namespace fw

// Lays the end screen out as one centred row: the ending's picture, a
// gutter and the text, the text as wide as the screen allows between 400
// and 1000 canvas units. With a camera the canvas scales with its pixel
// width, so the row looks the same at every resolution.
class EndScreenLayout : public fw::Component {
public:
    // The canvas scale per pixel of the camera's width.
    static constexpr float ScalePerPixel = 0.000565f;

    fw::Ref<fw::CanvasScaler> canvasScaler;
    fw::Ref<fw::UiRect> container;
    fw::Ref<fw::UiRect> image;
    fw::Ref<fw::UiRect> content;
    float minTextWidth = 400.0f;
    float maxTextWidth = 1000.0f;
    float gutterWidth = 50.0f;
    float marginWidth = 50.0f;
    std::shared_ptr<fw::Camera> camera;
    // The camera's pixel width when switched on.
    int width = 0;

    void OnEnable() override;
    void OnRectResized() override;

    // The text's width for a screen of this many pixels at this scale.
    float TextWidth(float screenWidth, float scale) const;

private:
    void Layout();
};

} // namespace kestal
