#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/Vec2.h"

namespace kestal {

namespace fw {
class GameObject;
class UiRect;
} // namespace fw

class CardHoverDetail;
class NotificationLog;
class TabletopImageBurner;

// The object templates of the table's small widgets, built in code: the
// message log in the units of the interface canvas (1080 high before the
// interface size), the burnt pictures in the table's own units.
//
// The log sits at the bottom left of the safe area above the status bar,
// out of the way of the character panel, the toasts and the details
// windows; it never takes a tap.
class TableWidgetsTemplate {
public:
    static constexpr const char* BurnImageTemplate = "BurnImage";

    static constexpr int LogLines = 3;
    static constexpr fw::Vec2 LogCorner{24.0f, 136.0f};
    static constexpr fw::Vec2 LogLineSize{760.0f, 40.0f};
    static constexpr float LogFontSize = 26.0f;
    static constexpr float LogMinFontSize = 16.0f;
    static constexpr fw::Colour LogInk = fw::Colour::FromBytes(240, 232, 214);

    // The hover card is a display-only card this much larger than on the
    // table, readable at a glance.
    static constexpr float HoverCardScale = 1.6f;

    static void Register();
    // The hover card on a new object under the interface canvas, switched
    // off; the display-only card's template must be registered.
    static CardHoverDetail* BuildHoverCard(fw::GameObject& canvas, fw::UiRect* statusBar);
    // The log on a new object under the interface canvas.
    static NotificationLog* BuildMessageLog(fw::GameObject& canvas);
    // The burner on a new object under the table's background, so that its
    // pictures lie on the cloth under the cards.
    static TabletopImageBurner* BuildImageBurner(fw::GameObject& background);

private:
    static void BuildBurnImage(fw::GameObject& root);
};

} // namespace kestal
