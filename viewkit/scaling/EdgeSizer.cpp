/*
 * Adds each shift to the recorded origin and not to the current offset, so repeated calls do not
 * pile up.
 */
#include "viewkit/scaling/EdgeSizer.h"

#include "framework/ui/UiRect.h"

namespace kestal {

void EdgeSizer::RecordOrigin(fw::UiRect& rect) {
    origin_x = _rule.edge == Edge::Left ? rect.OffsetMin().x : rect.OffsetMax().x;
}

void EdgeSizer::Apply(fw::UiRect& rect, fw::ScreenOrientation orientation, const Cutout& cutout) {
    // With shares of -0.4 and -0.7, a left cut-out of 100 shifts the edge by -40, and in the other
    // orientation a width of 100 shifts it by -70.
    const float shift = orientation == fw::ScreenOrientation::LandscapeLeft
                            ? _rule.perLeftCutout * cutout.left
                            : _rule.perRightCutout * cutout.width;
    if (_rule.edge == Edge::Left) {
        rect.SetOffsetMin({origin_x + shift, rect.OffsetMin().y});
    } else {
        rect.SetOffsetMax({origin_x + shift, rect.OffsetMax().y});
    }
}

} // namespace kestal
