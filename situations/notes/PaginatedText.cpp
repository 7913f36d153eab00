#include "situations/notes/PaginatedText.h"

#include "engine/SoundEffects.h"
#include "framework/ui/Button.h"
#include "framework/ui/Text.h"
#include "situations/notes/SituationNote.h"

#include <algorithm>
#include <array>

namespace kestal {

bool PaginatedText::IsEmptyText(const std::string& description) {
    return description.empty() || description == ".";
}

void PaginatedText::SetText(const std::string& description) {
    if (IsEmptyText(description)) {
        return;
    }
    if (_notes.size() == 1 && _notes.front()->Description() == description) {
        return;
    }
    _notes.clear();
    _notes.push_back(std::make_shared<SituationNote>(description));
    TurnToNewText(0, AnimDirection::Switch);
}

void PaginatedText::SetText(std::vector<std::shared_ptr<ISituationNote>> notes) {
    _notes = std::move(notes);
    TurnToNewText(PageCount() - 1, AnimDirection::MoveRight);
}

void PaginatedText::AddText(const std::string& description) {
    if (IsEmptyText(description)) {
        return;
    }
    if (!_notes.empty() && _notes.back()->Description() == description) {
        return;
    }
    _notes.push_back(std::make_shared<SituationNote>(description));
    TurnToNewText(PageCount() - 1, AnimDirection::MoveRight);
}

// The running slide (a page turn, a reset) ends on the new page instead of
// the one it was going to: set at the end of its outgoing half, or at its
// very end when the outgoing half is already over.
void PaginatedText::TurnToNewText(int page, AnimDirection direction) {
    if (IsBusy()) {
        _targetPage = page;
        return;
    }
    ShowPage(page - _currentPage, direction);
}

void PaginatedText::Reset() {
    if (_targetPage == -1) {
        _targetPage = _currentPage;
    }
    if (!IsActiveAndEnabled()) {
        SetPageToTargetPage();
        return;
    }
    TriggerAnim(
        AnimType::None, AnimType::MoveRight, [this] { SetPageToTargetPage(); },
        [this] { SetPageToTargetPage(); });
}

void PaginatedText::ShowPrevPage() {
    SoundEffects::Play(PageSound);
    ShowPage(-1, AnimDirection::MoveLeft);
}

void PaginatedText::ShowNextPage() {
    SoundEffects::Play(PageSound);
    ShowPage(1, AnimDirection::MoveRight);
}

void PaginatedText::ShowPageNum(int page) {
    ShowPage(page - _currentPage, AnimDirection::Switch);
}

void PaginatedText::ShowFinalPage() {
    ShowPage(PageCount() - 1 - _currentPage, AnimDirection::MoveRight);
}

void PaginatedText::ShowPage(int offset, AnimDirection direction) {
    if (IsBusy()) {
        return;
    }
    const int page = _currentPage + offset;
    if (!IsActiveAndEnabled()) {
        SetPage(page);
        return;
    }
    // A turn past either end would slide the same page out and in again;
    // the page is only shown again (the first note of an empty pager).
    if (direction != AnimDirection::Switch &&
        std::clamp(page, 0, std::max(PageCount() - 1, 0)) == _currentPage) {
        SetPage(page);
        return;
    }
    _targetPage = page;
    // Pages turn like a book's: back brings the earlier page in from the
    // left, forward (and a jump) from the right.
    const bool back = direction == AnimDirection::MoveLeft;
    TriggerAnim(
        back ? AnimType::MoveRight : AnimType::MoveLeft, back ? AnimType::MoveLeft : AnimType::MoveRight,
        [this] { SetPageToTargetPage(); }, [this] { SetPageToTargetPage(); });
}

void PaginatedText::SetPageToTargetPage() {
    if (_targetPage == -1) {
        return;
    }
    const int page = _targetPage;
    _targetPage = -1;
    SetPage(page);
}

void PaginatedText::SetPage(int page) {
    if (_notes.empty()) {
        UpdatePageControls();
        return;
    }
    _currentPage = std::clamp(page, 0, PageCount() - 1);
    if (fw::Text* shown = text.Get()) {
        shown->SetText(_notes[static_cast<std::size_t>(_currentPage)]->Description());
    }
    UpdatePageControls();
}

void PaginatedText::UpdatePageControls() {
    const bool earlier = !_notes.empty() && _currentPage > 0;
    const bool later = _currentPage + 1 < PageCount();
    for (const auto& [button, works] :
         {std::pair{prevPage.Get(), earlier}, std::pair{prevPageZone.Get(), earlier},
          std::pair{nextPage.Get(), later}, std::pair{nextPageZone.Get(), later}}) {
        if (button != nullptr) {
            button->SetInteractable(works);
        }
    }
}

void PaginatedText::OnEnable() {
    _pageTurns.clear();
    const std::array<std::pair<fw::Button*, void (PaginatedText::*)()>, 4> turns{
        std::pair{prevPage.Get(), &PaginatedText::ShowPrevPage},
        std::pair{prevPageZone.Get(), &PaginatedText::ShowPrevPage},
        std::pair{nextPage.Get(), &PaginatedText::ShowNextPage},
        std::pair{nextPageZone.Get(), &PaginatedText::ShowNextPage}};
    // Pairs, not a structured binding: clang 14 refuses one in a capture.
    for (const auto& pair : turns) {
        if (fw::Button* button = pair.first) {
            _pageTurns.push_back(button->onClick.Connect([this, turn = pair.second] { (this->*turn)(); }));
        }
    }
    if (_notes.empty()) {
        UpdatePageControls();
    } else {
        SetPage(PageCount() - 1);
    }
}

// A slide cut short by the window closing still leaves the page it was
// turning to.
void PaginatedText::OnDisable() {
    AnimatedNoteBase::OnDisable();
    _pageTurns.clear();
    SetPageToTargetPage();
}

} // namespace kestal
