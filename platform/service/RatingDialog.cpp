/*
 * Builds the modal rating dialog and passes the player's choice to a handler. Open creates the
 * panel and connects each button to Answer, which destroys the dialog's object and then calls the
 * handler. A function-local reference remembers the latest dialog so that Current can find it.
 */
#include "platform/service/RatingDialog.h"

#include "framework/GameObject.h"
#include "framework/World.h"
#include "framework/ui/Button.h"
#include "framework/ui/Text.h"
#include "platform/ui/DialogParts.h"

#include <utility>

namespace kestal {

namespace {

constexpr int SortOrder = 1000;
constexpr fw::Vec2 PanelSize{760, 440};
constexpr fw::Vec2 ButtonSize{224, DialogParts::ButtonHeight};
constexpr float ButtonRow = -150;
constexpr float ButtonStep = 240;

fw::Ref<RatingDialog>& OpenDialog() {
    static fw::Ref<RatingDialog> dialog;
    return dialog;
}

} // namespace

RatingDialog* RatingDialog::Open(const RatingTexts& texts, AnswerHandler onAnswer) {
    fw::BuildScope scope;
    fw::GameObject* root = DialogParts::ModalCanvas("RatingDialog", SortOrder);
    auto* dialog = root->AddComponent<RatingDialog>();
    dialog->_onAnswer = std::move(onAnswer);

    fw::GameObject* panel = DialogParts::Panel("Panel", root, {0, 0}, PanelSize);
    DialogParts::Label("Title", panel, {0, 150}, {680, 70}, 36, true)->SetText(texts.title);
    DialogParts::Label("Message", panel, {0, 30}, {680, 150}, 26)->SetText(texts.message);

    struct Choice {
        RatingAnswer answer;
        const std::string& label;
        fw::Ref<fw::Button>& button;
    };
    const Choice choices[] = {{RatingAnswer::Rate, texts.rate, dialog->rateButton},
                              {RatingAnswer::Postpone, texts.postpone, dialog->postponeButton},
                              {RatingAnswer::Reject, texts.reject, dialog->rejectButton}};
    // The centres fall at -240, 0 and 240; with buttons 224 wide, that leaves gaps of 16.
    float x = -ButtonStep;
    for (const Choice& choice : choices) {
        fw::Button* button = DialogParts::Button(std::string(RatingAnswerName(choice.answer)), panel,
                                                 {x, ButtonRow}, ButtonSize);
        DialogParts::ButtonLabel(*button)->SetText(choice.label);
        choice.button = button;
        // The click holds a reference and tests it before use, rather than relying on a raw
        // pointer to the dialog.
        fw::Ref<RatingDialog> weak = dialog;
        dialog->_clicks.push_back(button->onClick.Connect([weak, answer = choice.answer] {
            if (RatingDialog* open = weak.Get())
                open->Answer(answer);
        }));
        x += ButtonStep;
    }
    OpenDialog() = dialog;
    return dialog;
}

RatingDialog* RatingDialog::Current() {
    RatingDialog* dialog = OpenDialog().Get();
    // A dialog that has been answered but not yet removed counts as closed.
    return dialog && !dialog->Owner().IsPendingDestroy() ? dialog : nullptr;
}

void RatingDialog::Answer(RatingAnswer answer) {
    // A second click that arrives while the object awaits destruction is ignored.
    if (Owner().IsPendingDestroy())
        return;
    Owner().Destroy();
    // Taking the handler out of the member first means it runs at most once. The dialog is already
    // pending destruction by then, so Current does not return it to the handler.
    if (AnswerHandler handler = std::exchange(_onAnswer, nullptr))
        handler(answer);
}

void RatingDialog::OnDestroy() {
    _clicks.clear();
}

} // namespace kestal
