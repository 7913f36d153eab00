#pragma once

#include "framework/Component.h"
#include "framework/gfx/Mesh.h"

namespace kestal::fw {

// Rewrites the vertices of the graphic on its object (their colours, say)
// each time the graphic is drawn, while the effect is switched on. The
// vertices are in the graphic's own space. Images drawn whole or sliced
// take effects; filled images ignore them.
class MeshEffect : public Component {
public:
    virtual void ModifyMesh(Mesh& mesh) = 0;

    void OnEnable() override { SetVerticesDirty(); }
    void OnDisable() override { SetVerticesDirty(); }

protected:
    // Tells the graphic it looks different now, after a setting changed.
    void SetVerticesDirty() const;
};

} // namespace kestal::fw
