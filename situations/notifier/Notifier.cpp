/*
 * Turns requests to tell the player something into toasts or save windows, and forwards the rest
 * to the views that are set. A toast is spawned under the holder from the blueprint named
 * NotificationWindow::TemplateName, given its timer and texts, and slid in; from then on it hides
 * and destroys itself. No list of toasts is kept: the holder's children are the record, and
 * HideDuplicates searches them. The two save windows are reused instead, with their texts set
 * again at each showing.
 */
#include "situations/notifier/Notifier.h"

#include "content/language/LanguageTable.h"
#include "framework/Blueprints.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/TextUtilities.h"
#include "situations/InterfacePieces.h"
#include "situations/notifier/IDetailsWindows.h"
#include "situations/notifier/IImageBurner.h"
#include "situations/notifier/IMessageLog.h"
#include "situations/notifier/NotificationWindow.h"

namespace kestal {

// The division drops the remainder: a title of 12 units and a description of 63 give 75 / 7, so 10
// seconds. Texts of fewer than 7 units together give 0, and the toast then leaves as soon as its
// slide in has ended.
int Notifier::ToastLifetime(const std::string& title, const std::string& description) {
    return static_cast<int>((fw::Utf16Length(title) + fw::Utf16Length(description)) / TextUnitsPerSecond);
}

void Notifier::Initialise() {
    if (IDetailsWindows* details = detailsWindows.Get()) {
        details->SwitchOff();
    }
    for (const fw::Ref<NotificationWindow>& window : {saveErrorWindow, saveDeniedWindow}) {
        if (window) {
            // Switched off directly, with no slide, so nothing is seen moving as the scene starts.
            window->Owner().SetActive(false);
        }
    }
}

void Notifier::PushTextToLog(const std::string& text) {
    if (IMessageLog* log = notificationLog.Get()) {
        log->AddText(text);
    }
}

void Notifier::HideDetails() {
    if (IDetailsWindows* details = detailsWindows.Get()) {
        details->HideDetails();
    }
}

void Notifier::ShowNotificationWindow(const std::string& title, const std::string& description,
                                      bool duplicatesAllowed) {
    fw::GameObject* holder = notificationHolder.Get();
    if (holder == nullptr) {
        fw::GameLog::Log("No place to show the notification " + title, fw::MessageLevel::Warning);
        return;
    }
    // Done before the new toast is spawned and given its texts, or the search would match the new
    // one as well.
    if (!duplicatesAllowed) {
        HideDuplicates(title, description);
    }
    fw::GameObject* made = fw::Blueprints::Spawn(NotificationWindow::TemplateName, holder);
    // Spawn may give no object, or one without the component; both end in the error below.
    NotificationWindow* window = made ? made->Get<NotificationWindow>() : nullptr;
    if (window == nullptr) {
        fw::GameLog::Log("No notification window template to show " + title, fw::MessageLevel::Error);
        return;
    }
    window->SetDuration(static_cast<float>(ToastLifetime(title, description)));
    window->SetDetails(title, description, CultureFont(fontStyle));
    window->Show();
}

// Needs a holder, which ShowNotificationWindow has checked. Both texts must match exactly. A match
// that is already sliding out ignores the second Hide, and one still sliding in leaves when it has
// arrived.
void Notifier::HideDuplicates(const std::string& title, const std::string& description) {
    for (const auto& child : notificationHolder->Children()) {
        NotificationWindow* shown = child->Get<NotificationWindow>();
        if (shown != nullptr && !child->IsPendingDestroy() && shown->Title() == title &&
            shown->Description() == description) {
            shown->Hide();
        }
    }
}

void Notifier::ShowCardElementDetails(const Element& element, ElementStackToken& token) {
    if (IDetailsWindows* details = detailsWindows.Get()) {
        details->ShowCardElementDetails(element, token);
    }
}

void Notifier::ShowElementDetails(const Element& element, bool fromDetailsWindow) {
    if (IDetailsWindows* details = detailsWindows.Get()) {
        details->ShowElementDetails(element, fromDetailsWindow);
    }
}

void Notifier::ShowSlotDetails(const SlotSpecification& slot, bool highlightGreedy, bool highlightConsumes) {
    if (IDetailsWindows* details = detailsWindows.Get()) {
        details->ShowSlotDetails(slot, highlightGreedy, highlightConsumes);
    }
}

void Notifier::ShowDeckDetails(const IDeckSpec& deck, int deckQuantity) {
    if (IDetailsWindows* details = detailsWindows.Get()) {
        details->ShowDeckDetails(deck, deckQuantity);
    }
}

void Notifier::ShowSaveError(bool on) {
    // With no isInVoderu set, the answer counts as no and the save-error window is used.
    const bool denied = isInVoderu && isInVoderu();
    NotificationWindow* window = denied ? saveDeniedWindow.Get() : saveErrorWindow.Get();
    if (window == nullptr) {
        return;
    }
    if (!on) {
        // Does nothing to a window that is already off, so off may be asked for at any time.
        window->HideNoDestroy();
        return;
    }
    window->SetDetails(LanguageTable::GetOrEmpty(denied ? SaveDeniedTitle : SaveErrorTitle),
                       LanguageTable::GetOrEmpty(denied ? SaveDeniedDescription : SaveErrorDescription),
                       CultureFont(fontStyle));
    window->Show();
}

void Notifier::ShowImageBurn(const std::string& spriteName, DraggableToken* token, float duration,
                             float scale, ImageLayoutConfig alignment) {
    if (IImageBurner* burner = tabletopBurner.Get()) {
        burner->ShowImageBurn(spriteName, token, duration, scale, alignment);
    }
}

} // namespace kestal
