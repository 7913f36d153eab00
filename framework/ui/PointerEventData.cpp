/*
 * Finds the pressed canvas's camera, giving null for an overlay canvas or when no canvas is set.
 */
#include "framework/ui/PointerEventData.h"

#include "framework/ui/Canvas.h"

namespace kestal::fw {

const Camera* PointerEventData::PressCamera() const {
    const Canvas* canvas = pressCanvas.Get();
    if (!canvas || canvas->renderMode == Canvas::RenderMode::ScreenOverlay) {
        return nullptr;
    }
    return &canvas->ViewCamera();
}

} // namespace kestal::fw
