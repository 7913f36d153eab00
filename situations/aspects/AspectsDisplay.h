#pragma once

#include "content/model/AspectsDictionary.h"
#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"

#include <array>
#include <vector>

namespace kestal {

namespace fw {
class Button;
class Text;
} // namespace fw

// A row of aspect frames filled from a dictionary. In a situation window's
// strip (paged mode) it shows a page that fits the strip at a time, turned
// by arrow buttons and by wide tap zones beside them; elsewhere it shows
// every aspect.
class AspectsDisplay : public fw::Component {
public:
    bool isWithinDetailsWindow = false;
    bool hideIfEmpty = false;
    bool hasBrightBackground = false;
    // Shown only while there are aspects.
    fw::Ref<fw::Text> Header;
    bool verbWindow = true;
    // Where the frames go; this object when unset.
    fw::Ref<fw::GameObject> row;
    fw::Ref<fw::Button> prevAspects;
    fw::Ref<fw::Button> nextAspects;
    fw::Ref<fw::Button> prevAspectsZone;
    fw::Ref<fw::Button> nextAspectsZone;

    // Nothing, or an empty dictionary, shows no frames.
    void DisplayAspects(const IAspectsDictionary* aspects);
    void ClearCurrentlyDisplayedAspects();
    void NextAspects();
    void PreviousAspects();
    void ShowHeader(bool show);

    int PageCount() const { return static_cast<int>(lastAspects.size()); }
    int CurrentPage() const { return pos; }

    void OnEnable() override;
    void OnDisable() override;

private:
    fw::GameObject& Row() const;
    // Shows or hides the display and its header; whether there is anything.
    bool ApplyCommonStart(const IAspectsDictionary* aspects);
    void ShowPage();
    // The previous controls work exactly when there is a page before, the
    // next ones when there is a page after.
    void UpdatePageControls();
    std::array<fw::Ref<fw::Button>, 4> PageControls() const;

    std::vector<AspectsDictionary> lastAspects;
    int pos = 0;
    std::vector<fw::Connection> _pageTurns;
};

} // namespace kestal
