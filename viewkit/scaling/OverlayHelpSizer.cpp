/*
 * Works out both edges from their recorded origins on every call, so the edge that had moved in
 * returns to its start when the device is turned round.
 */
#include "viewkit/scaling/OverlayHelpSizer.h"

#include "framework/ui/UiRect.h"

namespace kestal {

void OverlayHelpSizer::RecordOrigin(fw::UiRect& rect) {
    origin_x_min = rect.OffsetMin().x;
    origin_x_max = rect.OffsetMax().x;
    if (const fw::UiRect* inner = content.Get()) {
        origin_width = inner->Size().x;
    }
}

void OverlayHelpSizer::Apply(fw::UiRect& rect, fw::ScreenOrientation orientation, const Cutout& cutout) {
    const bool cutoutOnLeft = orientation == fw::ScreenOrientation::LandscapeLeft;
    // With a left origin of 10 and a left cut-out of 100 the left edge goes to 80; held the other
    // way, a right origin of -10 and a width of 100 put the right edge at -80.
    const float left = cutoutOnLeft ? origin_x_min + PerCutout * cutout.left : origin_x_min;
    const float right = cutoutOnLeft ? origin_x_max : origin_x_max - PerCutout * cutout.width;
    rect.SetOffsetMin({left, rect.OffsetMin().y});
    rect.SetOffsetMax({right, rect.OffsetMax().y});
    if (fw::UiRect* inner = content.Get()) {
        inner->SetSizeWithCurrentAnchors(fw::UiRect::Axis::Horizontal,
                                         origin_width - (cutoutOnLeft ? left : right));
    }
}

} // namespace kestal
