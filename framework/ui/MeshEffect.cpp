/*
 * Marks the vertices of the object's graphic as changed, if it has one.
 */
#include "framework/ui/MeshEffect.h"

#include "framework/GameObject.h"
#include "framework/ui/Graphic.h"

namespace kestal::fw {

void MeshEffect::SetVerticesDirty() const {
    if (const Graphic* graphic = Get<Graphic>()) {
        graphic->SetVerticesDirty();
    }
}

} // namespace kestal::fw
