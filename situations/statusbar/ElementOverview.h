#pragma once

#include "engine/IStacksChangeSubscriber.h"
#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"

#include <array>
#include <memory>
#include <string>

namespace kestal {

namespace fw {
class Animator;
class Button;
} // namespace fw

class ICompendium;
class ITabletopManager;
class Legacy;
class StackManagersCatalogue;
class StatusBarElementCount;

// The status bar along the table's edge: up to four of the cards that
// matter most to the legacy, each counted as it is in play everywhere, with
// its exhausted form in brackets. It follows every change of any stack,
// places itself for the screen's shape and the interface scale each frame,
// and folds away when the player asks (remembered across runs).
//
// The bar's animator has two states: while it is in the unfolded one the
// entries show at full width, and leaving it squeezes them to nothing. Each
// fold trigger moves it from either state to the other.
class ElementOverview : public fw::Component, public IStacksChangeSubscriber {
public:
    static constexpr int MAX_ELEMENTS = 4;
    static constexpr const char* HiddenSetting = "ELEMENTSHIDDEN";
    static constexpr const char* UnfoldedState = "Unfolded";
    static constexpr const char* FoldedState = "Folded";
    static constexpr const char* DefaultElements[MAX_ELEMENTS] = {"health", "passion", "reason", "funds"};

    // The one bar, or null when there is none.
    static ElementOverview* Instance();
    // The exhausted form counted beside an element, or nothing.
    static const char* ExhaustedFormOf(const std::string& elementId);

    std::array<fw::Ref<StatusBarElementCount>, MAX_ELEMENTS> elementCounts;
    fw::Ref<fw::Animator> animator;
    // The control on the bar that folds and unfolds it.
    fw::Ref<fw::Button> foldControl;

    // Shows the legacy's status elements (the four defaults, written into
    // the legacy, when it names none) and follows the catalogue's changes.
    void Initialise(std::shared_ptr<Legacy> legacy, std::shared_ptr<StackManagersCatalogue> catalogue,
                    std::shared_ptr<ICompendium> compendium);
    void NotifyStacksChanged() override { UpdateDisplay(); }
    bool HearsRunsOnce() const override { return true; }
    void UpdateDisplay();
    void ShowHideElementOverview();
    bool IsUnfolded() const { return active; }
    float Scale() const { return scale; }

    // The animator's hooks: entering the unfolded state, leaving it.
    void BeginAnimation();
    void ExitAnimation();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override { PlaceBar(); }
    void OnDestroy() override;

private:
    // The screen's shape and the interface scale, from the table manager
    // when there is one; false without a screen.
    bool RefreshScreen();
    void PlaceBar();
    void SetEntriesWidth(float xScale);
    void StopFollowing();

    std::shared_ptr<Legacy> _activeLegacy;
    std::shared_ptr<ICompendium> _compendium;
    std::weak_ptr<StackManagersCatalogue> _catalogue;
    std::weak_ptr<ITabletopManager> tabletopManager;
    float res = 0;
    float width = 0;
    float height = 0;
    float scale = 1.25f;
    bool active = true;
    fw::Connection _entered;
    fw::Connection _exited;
    fw::Connection _foldPressed;
};

} // namespace kestal
