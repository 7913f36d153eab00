#pragma once

#include "framework/Component.h"

namespace kestal {

class LoadingAnimation;

// The canvas that carries the loading spinner from scene to scene, above
// every screen. The first one made is the instance and outlives scene
// loads; a later one removes its own object, spinner and all.
class CanvasAnimation : public fw::Component {
public:
    static constexpr int SortOrder = 3000;

    static CanvasAnimation* Instance();

    // A new spinner canvas at the root of the active scene: the spinner in
    // the lower right corner, clear of the safe area's edge.
    static CanvasAnimation& Create();

    void OnCreate() override;

    static void ResetForTests();
};

} // namespace kestal
