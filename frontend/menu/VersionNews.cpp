/*
 * Appends the news resource to the label's text after a blank line; an empty label id skips
 * everything.
 */
#include "frontend/menu/VersionNews.h"

#include "framework/Assets.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/ui/Text.h"

namespace kestal {

void VersionNews::Refresh() {
    if (LocLabel().empty())
        return;
    // The base refresh runs first because the news is added to whatever text it leaves, which
    // remains alone if loading fails.
    ScreenLabel::Refresh();
    const std::optional<std::string> news = fw::Assets::Text(VersionNewsFile);
    if (!news) {
        fw::GameLog::Log(std::string("Could not load Resources/") + VersionNewsFile,
                         fw::MessageLevel::Warning);
        return;
    }
    fw::Text* text = Get<fw::Text>();
    if (text == nullptr) {
        fw::GameLog::Log("Loaded text asset but no text mesh to use specified.", fw::MessageLevel::Warning);
        return;
    }
    text->SetText(text->GetText() + "\n\n" + *news);
}

} // namespace kestal
