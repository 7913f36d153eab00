#pragma once

#include "content/model/Element.h"
#include "framework/Ref.h"
#include "framework/gfx/Vec2.h"
#include "situations/details/BaseDetailsWindow.h"

#include <memory>

namespace kestal {

class BackgroundAdjusterForText;
class TokenDetailsWindow;

// The details of one aspect: its icon, name and description on a
// background that grows with the text. It shows on its own, or hangs under
// the token details window when the aspect was tapped in there.
class AspectDetailsWindow : public BaseDetailsWindow {
public:
    static constexpr float GapUnderTokenDetails = 10.0f;

    // The panel it hangs under, whose height places it.
    fw::Ref<TokenDetailsWindow> tokenDetailsHeight;
    // Where it stands on its own, as an anchored position.
    fw::Vec2 posNoTokenDetails;
    fw::Ref<BackgroundAdjusterForText> adjuster;
    // The part of the panel above the grown background (icon and name).
    float headHeight = 0.0f;

    // Does nothing when the window already shows that aspect in that
    // placement.
    void ShowAspectDetails(const Element& element, bool noTokenDetails);
    const Element* Shown() const { return element.get(); }

protected:
    void UpdateContent() override;
    void ClearContent() override;

private:
    void Place();

    std::shared_ptr<const Element> element;
    bool _noTokenDetails = true;
};

} // namespace kestal
