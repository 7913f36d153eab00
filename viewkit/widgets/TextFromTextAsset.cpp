#include "viewkit/widgets/TextFromTextAsset.h"

#include "content/services/KestalUtility.h"
#include "framework/Assets.h"
#include "framework/ui/Text.h"

namespace kestal {

void TextFromTextAsset::OnStart() {
    std::optional<std::string> loaded = fw::Assets::Text(textAssetName);
    if (!loaded) {
        KestalUtility::Log("[TextFromTextAsset] Could not load Resources/" + textAssetName, 1);
        return;
    }
    fw::Text* text = textMesh.Get();
    if (!text) {
        KestalUtility::Log("[TextFromTextAsset] Loaded text asset but no text mesh to use specified.", 1);
        return;
    }
    text->SetText(std::move(*loaded));
}

} // namespace kestal
