#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"

#include <string>

namespace kestal {

namespace fw {
class Text;
}

// Fills a text with a text resource when it starts (credits, notes), so
// long texts live in files rather than in the scene.
class TextFromTextAsset : public fw::Component {
public:
    std::string textAssetName;
    fw::Ref<fw::Text> textMesh;

    void OnStart() override;
};

} // namespace kestal
