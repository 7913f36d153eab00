#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"
#include "viewkit/help/HelpPage.h"

#include <string>
#include <vector>

namespace kestal {

namespace fw {
class Button;
class GameObject;
class Text;
} // namespace fw

class GuideZoomManager;

// The illustrated guide over the menu or the table: pages in the current
// culture's set ("zh-hans" and "ru" have their own, every other culture
// reads the English set), paged with previous and next, each opening at the
// smallest zoom. While it is open the table cannot be zoomed.
class OverlayHelp : public fw::Component {
public:
    // Its name on the table zoom lock.
    static constexpr const char* ZoomLockHolder = "OverlayHelp";
    static constexpr float DimmedButtonAlpha = 0.35f;

    // A label whose text is a string-table id, refreshed with the culture.
    struct LocalisedLabel {
        fw::Ref<fw::Text> text;
        std::string id;
    };

    fw::Ref<fw::GameObject> windowGO;
    // Holds the page shown; its children are the page.
    fw::Ref<fw::GameObject> guide;
    int guideIndex = 0;
    fw::Ref<fw::Button> prevGuide;
    fw::Ref<fw::Button> nextGuide;
    fw::Ref<fw::Button> closeGuide;
    std::vector<HelpPage> guidePagesEN;
    std::vector<HelpPage> guidePagesZH;
    std::vector<HelpPage> guidePagesRU;
    std::vector<HelpPage> guidePagesUsed;
    // Found beside the guide when first needed.
    fw::Ref<GuideZoomManager> guideZoomManager;
    // "2 / 5" under the page.
    fw::Ref<fw::Text> pageCounter;
    std::vector<LocalisedLabel> labels;

    void ToggleVisibility();
    bool GetVisibility() const;
    // The first page of the culture's set at the smallest zoom.
    void ShowGuide();
    void NextPage();
    void PrevPage();

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    const std::vector<HelpPage>& PagesFor(const std::string& culture) const;
    void ShowPage();
    static void EnableButton(fw::Button* button, bool on);
    void RefreshLabels();
    GuideZoomManager* ZoomManager();

    fw::Connection _languageChanged;
    std::vector<fw::Connection> _buttons;
};

} // namespace kestal
