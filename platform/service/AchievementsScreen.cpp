/*
 * Builds a modal screen from a list of entries taken when it opens, so progress accepted later
 * shows only the next time. Open makes the canvas, the panel, the masked list with its rows and
 * the close button, then stores a reference that Current reads. The button's handler calls Close,
 * which destroys the whole canvas object, and OnDestroy drops the button's connection.
 */
#include "platform/service/AchievementsScreen.h"

#include "content/language/LanguageTable.h"
#include "framework/GameObject.h"
#include "framework/NumberText.h"
#include "framework/World.h"
#include "framework/ui/Button.h"
#include "framework/ui/Image.h"
#include "framework/ui/RectMask.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "platform/ui/DialogParts.h"

#include <cmath>

namespace kestal {

namespace {

constexpr int SortOrder = 1000;
constexpr fw::Vec2 PanelSize{920, 640};
constexpr fw::Vec2 ListSize{840, 400};
constexpr float ListCentre = 15;
constexpr float RowHeight = 56;
constexpr float RowFontSize = 24;
constexpr fw::Colour RowColour = fw::Colour::FromBytes(30, 42, 56);

fw::Ref<AchievementsScreen>& OpenScreen() {
    static fw::Ref<AchievementsScreen> screen;
    return screen;
}

// Rounds down, so 99.9 shows as 99% and a row can't claim 100% early.
std::string ProgressText(double progress) {
    return std::to_string(static_cast<int>(std::floor(progress))) + "%";
}

void AddRow(fw::GameObject* content, int index, const LocalAchievementRecord::Entry& entry) {
    fw::GameObject* row = fw::GameObject::Create("Row_" + entry.id, content);
    auto* rect = row->AddComponent<fw::UiRect>();
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    // Each row hangs from the content's top edge and moves down by whole row heights: index 2 sits
    // at -112. Its own height is 4 less than the step, which leaves a gap between rows.
    rect->SetAnchoredPosition({0, -RowHeight * static_cast<float>(index)});
    rect->SetSizeDelta({0, RowHeight - 4});
    auto* background = row->AddComponent<fw::Image>();
    background->SetColour(RowColour);
    background->raycastTarget = false;

    fw::Text* id = DialogParts::Label("Id", row, {-90, 0}, {620, RowHeight - 8}, RowFontSize);
    id->SetAlignment(fw::HorizontalAlign::Left, fw::VerticalAlign::Middle);
    id->SetText(entry.id);
    fw::Text* progress =
        DialogParts::Label("Progress", row, {330, 0}, {140, RowHeight - 8}, RowFontSize, true);
    progress->SetAlignment(fw::HorizontalAlign::Right, fw::VerticalAlign::Middle);
    progress->SetColour(entry.progress >= 100 ? DialogParts::TextColour : DialogParts::DimTextColour);
    progress->SetText(ProgressText(entry.progress));
}

} // namespace

AchievementsScreen* AchievementsScreen::Open(const std::vector<LocalAchievementRecord::Entry>& entries) {
    fw::BuildScope scope;
    fw::GameObject* root = DialogParts::ModalCanvas("AchievementsScreen", SortOrder);
    auto* screen = root->AddComponent<AchievementsScreen>();
    fw::GameObject* panel = DialogParts::Panel("Panel", root, {0, 0}, PanelSize);
    DialogParts::Label("Title", panel, {0, 262}, {840, 70}, 36, true)
        ->SetText(LanguageTable::GetOrEmpty("UI_MENU_ACHIEVEMENTS"));

    fw::GameObject* list = fw::GameObject::Create("List", panel);
    auto* listRect = list->AddComponent<fw::UiRect>();
    listRect->SetAnchoredPosition({0, ListCentre});
    listRect->SetSizeDelta(ListSize);
    list->AddComponent<fw::Image>()->SetColour(fw::Colour::Clear());
    list->AddComponent<fw::RectMask>();
    fw::GameObject* content = fw::GameObject::Create("Content", list);
    auto* contentRect = content->AddComponent<fw::UiRect>();
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    // The content's height follows from the number of entries: 7 rows take 392 and fit the list's
    // 400, while 10 rows take 560 and need scrolling.
    contentRect->SetSizeDelta({0, RowHeight * static_cast<float>(entries.size())});
    for (std::size_t i = 0; i < entries.size(); ++i)
        AddRow(content, static_cast<int>(i), entries[i]);
    auto* scroll = list->AddComponent<fw::ScrollRect>();
    scroll->content = contentRect;
    scroll->horizontal = false;

    fw::Button* close = DialogParts::Button("Close", panel, {0, -250}, {260, DialogParts::ButtonHeight});
    DialogParts::ButtonLabel(*close)->SetText(LanguageTable::GetOrEmpty("UI_CLOSE"));
    // The handler holds a Ref and not the raw pointer, so a click after the screen is gone finds
    // null and does nothing.
    fw::Ref<AchievementsScreen> weak = screen;
    screen->_close = close->onClick.Connect([weak] {
        if (AchievementsScreen* open = weak.Get())
            open->Close();
    });
    OpenScreen() = screen;
    return screen;
}

AchievementsScreen* AchievementsScreen::Current() {
    AchievementsScreen* screen = OpenScreen().Get();
    // A destroyed object can stay pending for a while. A screen in that state counts as closed, so
    // a new one can be opened at once.
    return screen && !screen->Owner().IsPendingDestroy() ? screen : nullptr;
}

void AchievementsScreen::Close() {
    Owner().Destroy();
}

void AchievementsScreen::OnDestroy() {
    _close.Disconnect();
}

} // namespace kestal
