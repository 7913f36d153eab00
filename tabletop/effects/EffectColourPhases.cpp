/*
 * Sets the colour of a graphic for the colour-driven effects, doing nothing when the reference is
 * empty.
 */
#include "tabletop/effects/EffectColourPhases.h"

#include "framework/ui/Graphic.h"

namespace kestal {

void EffectColourPhases::SetColour(const fw::Ref<fw::Graphic>& graphic, const fw::Colour& colour) {
    if (graphic) {
        graphic->SetColour(colour);
    }
}

} // namespace kestal
