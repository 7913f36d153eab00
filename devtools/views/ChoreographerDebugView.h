#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/gfx/Colour.h"
#include "framework/gfx/Rect.h"
#include "framework/gfx/Vec2.h"
#include "tabletop/IPlacementObserver.h"

#include <memory>
#include <vector>

namespace kestal {

class Choreographer;
class TabletopTokenContainer;

// A developer overlay over the table that shows how the choreographer
// looked for a free place: the first choice (red when a token lay there,
// else grey), every place it tried (yellow, half see-through, with its
// centre as a cyan dot) and where the token went (green). With showCurrent
// it also outlines every token on the table in cyan. Everything is drawn in
// the table's own coordinates, as a child of the table above its tokens.
class ChoreographerDebugView : public fw::Component, public IPlacementObserver {
public:
    static constexpr const char* ObjectName = "ChoreographerDebugView";
    static constexpr float LineWidth = 3;
    static constexpr float PointRadius = 8;

    // An overlay on the table that hears this choreographer's searches.
    static ChoreographerDebugView* Attach(std::shared_ptr<Choreographer> choreographer,
                                          TabletopTokenContainer& table);

    bool showCurrent = false;
    fw::Rect targetRect;
    bool tokenOverlaps = false;
    std::vector<fw::Vec2> checkedPoints;
    fw::Rect finalRect;
    std::vector<fw::Rect> checkedRects;
    bool hasDebugData = false;

    void SearchBegan(const fw::Rect& firstChoice, bool taken) override;
    void PlaceChecked(const fw::Rect& place) override;
    void SearchEnded(const fw::Rect& finalPlace) override;

    // Draws what it knows again, above every token.
    void Redraw();
    // The overlay goes after that many seconds of game time.
    void InitKill(float duration);

    void OnUpdate() override;
    void OnDestroy() override;

private:
    fw::Task Kill(float duration);
    void Outline(const fw::Rect& rect, fw::Colour colour);
    void Fill(const fw::Rect& rect, fw::Colour colour, int radius = 0);

    std::weak_ptr<Choreographer> _choreographer;
    fw::Ref<TabletopTokenContainer> _table;
};

} // namespace kestal
