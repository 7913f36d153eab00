/*
 * Loads the named resource once at start and hands it to the text; if either is missing, it logs a
 * warning and changes nothing.
 */
#include "viewkit/widgets/TextFromTextAsset.h"

#include "framework/Assets.h"
#include "framework/GameLog.h"
#include "framework/ui/Text.h"

namespace kestal {

void TextFromTextAsset::OnStart() {
    std::optional<std::string> loaded = fw::Assets::Text(textAssetName);
    if (!loaded) {
        fw::GameLog::Log("[TextFromTextAsset] Could not load Resources/" + textAssetName,
                         fw::MessageLevel::Warning);
        // With both missing, only this first warning is logged.
        return;
    }
    fw::Text* text = textMesh.Get();
    if (!text) {
        fw::GameLog::Log("[TextFromTextAsset] Loaded text asset but no text mesh to use specified.",
                         fw::MessageLevel::Warning);
        return;
    }
    text->SetText(std::move(*loaded));
}

} // namespace kestal
