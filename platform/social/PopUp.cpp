/*
 * Builds the dialog in code and keeps its texts in step with the language. Create makes the
 * widgets and stores references to them; Init, called afterwards, connects the two actions and
 * fills in the texts. A language change runs the same ShowTexts again from the stored ids.
 */
#include "platform/social/PopUp.h"

#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "framework/GameObject.h"
#include "framework/World.h"
#include "framework/ui/Button.h"
#include "framework/ui/Text.h"
#include "platform/ui/DialogParts.h"

namespace kestal {

namespace {

constexpr int SortOrder = 1100;
constexpr fw::Vec2 PanelSize{680, 320};
constexpr fw::Vec2 ButtonSize{240, DialogParts::ButtonHeight};

// The font is chosen again along with the text, because a new culture may need a different one.
void ShowLabel(const fw::Ref<fw::Text>& text, const std::string& id) {
    if (fw::Text* shown = text.Get()) {
        DialogParts::UseCultureFont(*shown);
        shown->SetText(LanguageTable::GetOrEmpty(id));
    }
}

} // namespace

PopUp* PopUp::Create() {
    fw::BuildScope scope;
    fw::GameObject* root = DialogParts::ModalCanvas("PopUp", SortOrder);
    auto* popUp = root->AddComponent<PopUp>();
    fw::GameObject* panel = DialogParts::Panel("Panel", root, {0, 0}, PanelSize);
    popUp->TextMain = DialogParts::Label("TextMain", panel, {0, 60}, {600, 150}, 32);
    fw::Button* yes = DialogParts::Button("YesBtn", panel, {-140, -90}, ButtonSize);
    fw::Button* no = DialogParts::Button("NoBtn", panel, {140, -90}, ButtonSize);
    popUp->YesBtn = yes;
    popUp->NoBtn = no;
    popUp->TextYes = DialogParts::ButtonLabel(*yes);
    popUp->TextNo = DialogParts::ButtonLabel(*no);
    return popUp;
}

void PopUp::Init(std::function<void()> yesAction, std::function<void()> noAction, std::string textLabel,
                 std::string yesLabel, std::string noLabel) {
    // The connection is kept so that OnDestroy can drop it. Init adds to the list without clearing
    // it, so a second call would leave the earlier actions connected too.
    if (fw::Button* yes = YesBtn.Get())
        _clicks.push_back(yes->onClick.Connect(std::move(yesAction)));
    if (fw::Button* no = NoBtn.Get())
        _clicks.push_back(no->onClick.Connect(std::move(noAction)));
    _textLabel = std::move(textLabel);
    _yesLabel = std::move(yesLabel);
    _noLabel = std::move(noLabel);
    ShowTexts();
}

void PopUp::ShowTexts() {
    ShowLabel(TextMain, _textLabel);
    ShowLabel(TextYes, _yesLabel);
    ShowLabel(TextNo, _noLabel);
}

void PopUp::OnEnable() {
    // The handler captures this, so the connection lasts only while the component is enabled.
    _languageChanged = LanguageManager::LanguageChanged().Connect([this] { ShowTexts(); });
}

void PopUp::OnDisable() {
    _languageChanged.Disconnect();
}

void PopUp::OnDestroy() {
    _clicks.clear();
}

} // namespace kestal
