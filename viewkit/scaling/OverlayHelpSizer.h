#pragma once

#include "framework/Ref.h"
#include "viewkit/scaling/SafeAreaSizer.h"

namespace kestal {

// The help overlay: the edge on the cut-out's side moves in by 0.7 of the
// cut-out and the other stays; the content element, when there is one,
// narrows with it.
class OverlayHelpSizer : public SafeAreaSizer {
public:
    static constexpr float PerCutout = 0.7f;

    fw::Ref<fw::UiRect> content;
    float origin_x_min = 0.0f;
    float origin_x_max = 0.0f;
    float origin_width = 0.0f;

protected:
    void RecordOrigin(fw::UiRect& rect) override;
    void Apply(fw::UiRect& rect, fw::ScreenOrientation orientation, const Cutout& cutout) override;
};

} // namespace kestal
