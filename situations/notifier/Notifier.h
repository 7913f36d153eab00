#pragma once

#include "content/language/LanguageManager.h"
#include "framework/Component.h"
#include "framework/Ref.h"
#include "seams/INotifier.h"

#include <functional>
#include <memory>
#include <string>

namespace kestal {

namespace fw {
class Button;
} // namespace fw

class IDetailsWindows;
class IImageBurner;
class IMessageLog;
class NotificationWindow;

// The game scene's way of telling the player things: toasts that slide in
// and leave after a time that grows with their text, the save-error window,
// and the requests for details, log lines and burnt images, which it hands
// to the views that show them.
class Notifier : public fw::Component, public INotifier {
public:
    // A toast stays a second for every this many UTF-16 units of its texts.
    static constexpr int TextUnitsPerSecond = 7;
    static constexpr const char* SaveErrorTitle = "UI_SAVEERROR_TITLE";
    static constexpr const char* SaveErrorDescription = "UI_SAVEERROR_DESC";
    static constexpr const char* SaveDeniedTitle = "UI_SAVEDENIED_TITLE";
    static constexpr const char* SaveDeniedDescription = "UI_SAVEDENIED_DESC";

    // Where toasts are created.
    fw::Ref<fw::GameObject> notificationHolder;
    fw::Ref<NotificationWindow> saveErrorWindow;
    // Shown instead of the save-error window while the map of doors is open.
    fw::Ref<NotificationWindow> saveDeniedWindow;
    // The settings panel answers it.
    fw::Ref<fw::Button> continueBtnSaveError;
    LanguageManager::eFontStyle fontStyle = LanguageManager::eFontStyle::BodyText;

    // The views the other requests go to; a request for one that is not
    // there is dropped.
    fw::Ref<IMessageLog> notificationLog;
    fw::Ref<IDetailsWindows> detailsWindows;
    fw::Ref<IImageBurner> tabletopBurner;
    // Whether the map of doors is open (the game scene knows).
    std::function<bool()> isInVoderu;

    // Whole seconds a toast with these texts stays: their UTF-16 length
    // over TextUnitsPerSecond, rounded down.
    static int ToastLifetime(const std::string& title, const std::string& description);

    // The details and save windows off, as the game scene starts.
    void Initialise();

    void PushTextToLog(const std::string& text) override;
    void HideDetails() override;
    // Unless duplicates are allowed, a toast already shown with the same
    // texts leaves as the new one comes.
    void ShowNotificationWindow(const std::string& title, const std::string& description,
                                bool duplicatesAllowed = true) override;
    void ShowCardElementDetails(const Element& element, ElementStackToken& token) override;
    void ShowElementDetails(const Element& element, bool fromDetailsWindow = false) override;
    void ShowSlotDetails(const SlotSpecification& slot, bool highlightGreedy,
                         bool highlightConsumes) override;
    void ShowDeckDetails(const IDeckSpec& deck, int deckQuantity) override;
    // On shows the window in the current culture; off slides it out and
    // keeps it.
    void ShowSaveError(bool on) override;
    void ShowImageBurn(const std::string& spriteName, DraggableToken* token, float duration, float scale,
                       ImageLayoutConfig alignment) override;

private:
    void HideDuplicates(const std::string& title, const std::string& description);
};

} // namespace kestal
