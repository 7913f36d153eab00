/*
 * Lets a caller choose a glow colour, by kind or by colour value, apart from showing it.
 */
#pragma once

#include "seams/TokenGlowColor.h"

namespace kestal {

class IGlowableView {
public:
    virtual ~IGlowableView() = default;
    virtual void SetGlowColor(TokenGlowColor kind) = 0;
    virtual void SetGlowColor(GlowColour colour) = 0;
    virtual void ShowGlow(bool glowState, bool instant) = 0;
};

} // namespace kestal
