#pragma once

#include "viewkit/scaling/SafeAreaSizer.h"

namespace kestal {

// A sizer that moves one edge of its element (its left or right offset) by
// a share of the cut-out: one share of the safe area's left edge when the
// device is held landscape left, another of the width the safe area lacks
// when it is held landscape right.
class EdgeSizer : public SafeAreaSizer {
public:
    enum class Edge { Left, Right };
    struct Rule {
        Edge edge;
        float perLeftCutout;
        float perRightCutout;
    };

    // The edge's offset when the sizer started.
    float origin_x = 0.0f;

    const Rule& GetRule() const { return _rule; }

protected:
    explicit EdgeSizer(Rule rule) : _rule(rule) {}

    void RecordOrigin(fw::UiRect& rect) override;
    void Apply(fw::UiRect& rect, fw::ScreenOrientation orientation, const Cutout& cutout) override;

private:
    Rule _rule;
};

} // namespace kestal
