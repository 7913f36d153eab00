/*
 * Sets the canvas scale once when enabled, then places the picture and text side by side, again at
 * each resize. The scale has to come first, because Layout divides by it.
 */
#include "frontend/screens/EndScreenLayout.h"

#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/gfx/Camera.h"
#include "framework/ui/CanvasScaler.h"
#include "framework/ui/UiRect.h"

#include <algorithm>

namespace kestal {

void EndScreenLayout::OnEnable() {
    fw::CanvasScaler* scaler = canvasScaler.Get();
    if (camera && scaler) {
        width = camera->PixelWidth();
        scaler->scaleMode = fw::CanvasScaler::ScaleMode::ConstantPixelSize;
        // A camera 1920 pixels wide gives 1920 * 0.000565 = 1.0848, which makes the canvas about
        // 1770 units wide.
        scaler->scaleFactor = static_cast<float>(width) * ScalePerPixel;
    }
    Layout();
}

void EndScreenLayout::OnRectResized() {
    Layout();
}

float EndScreenLayout::TextWidth(float screenWidth, float scale) const {
    const float picture = image ? image->Size().x : 0.0f;
    // At scale 1, with a 1280 pixel screen and a 560 wide picture: 1280 - 50 - 560 - 50 - 50 =
    // 570, within the limits.
    return std::clamp((screenWidth - marginWidth - picture - gutterWidth - marginWidth) / scale, minTextWidth,
                      maxTextWidth);
}

// The row is centred on the canvas: the picture and the text hang from
// the left edge (their anchors and pivots), moved along it.
void EndScreenLayout::Layout() {
    fw::UiRect* picture = image.Get();
    fw::UiRect* text = content.Get();
    const fw::CanvasScaler* scaler = canvasScaler.Get();
    const float scale = scaler ? scaler->scaleFactor : 1.0f;
    // A scale of zero would be divided by below.
    if (!picture || !text || scale <= 0.0f) {
        return;
    }
    const float screen = static_cast<float>(fw::Display::ScreenWidth());
    const float textWidth = TextWidth(screen, scale);
    const float pictureWidth = picture->Size().x;
    // Half the screen less half the row. Continuing the example: 640 - (50 + 560 + 570) / 2 = 50,
    // and the text starts at 50 + 560 + 50 = 660.
    const float x = screen / scale / 2.0f - (gutterWidth + pictureWidth + textWidth) / 2.0f;
    picture->SetAnchoredPosition({x, 0.0f});
    text->SetAnchoredPosition({x + pictureWidth + gutterWidth, 0.0f});
    text->SetSizeWithCurrentAnchors(fw::UiRect::Axis::Horizontal, textWidth);
}

} // namespace kestal
