#pragma once

#include "framework/Ref.h"
#include "framework/Signal.h"
#include "seams/ISituationNote.h"
#include "viewkit/AnimatedNoteBase.h"

#include <memory>
#include <string>
#include <vector>

namespace kestal {

namespace fw {
class Button;
class Text;
} // namespace fw

// The text area of a situation window: a pager of notes (the verb's
// description, a recipe's start text, the texts of predictions and of
// completed recipes), one page shown at a time and turned with a slide, by
// the arrows or by a tap on either half of the text.
//
// A turn the player asks for while a slide runs is dropped (its sound still
// plays). A text that arrives during a slide is not: its page becomes the
// one the running slide ends on, so a prediction or a completion is never
// hidden behind a page turn.
class PaginatedText : public AnimatedNoteBase {
public:
    enum class AnimDirection { MoveRight = 0, MoveLeft = 1, Switch = 2 };
    static constexpr const char* PageSound = "SituationWindowTextMove";

    fw::Ref<fw::Text> text;
    fw::Ref<fw::Button> prevPage;
    fw::Ref<fw::Button> nextPage;
    fw::Ref<fw::Button> prevPageZone;
    fw::Ref<fw::Button> nextPageZone;

    // One note of that text in place of all the others, shown from page 0.
    // The text of the only page, "." and "" change nothing.
    void SetText(const std::string& description);
    // The notes of a list, showing the last.
    void SetText(std::vector<std::shared_ptr<ISituationNote>> notes);
    // A new last page, shown. The text of the last page, "." and "" change
    // nothing.
    void AddText(const std::string& description);
    // The page shown slides in again.
    void Reset();
    void ShowPrevPage();
    void ShowNextPage();
    void ShowPageNum(int page);
    void ShowFinalPage();
    // At once, clamped to the pages there are; nothing without notes.
    void SetPage(int page);

    const std::vector<std::shared_ptr<ISituationNote>>& GetCurrentTexts() const { return _notes; }
    fw::Text* Text() const { return text.Get(); }
    int CurrentPage() const { return _currentPage; }
    int PageCount() const { return static_cast<int>(_notes.size()); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowPage(int offset, AnimDirection direction);
    // A page that must be shown even while a slide runs.
    void TurnToNewText(int page, AnimDirection direction);
    void SetPageToTargetPage();
    void UpdatePageControls();
    static bool IsEmptyText(const std::string& description);

    std::vector<std::shared_ptr<ISituationNote>> _notes;
    int _currentPage = 0;
    int _targetPage = -1;
    std::vector<fw::Connection> _pageTurns;
};

} // namespace kestal
