#pragma once

#include "content/model/Context.h"
#include "content/services/ServiceName.h"
#include "framework/Ref.h"
#include "framework/gfx/Rect.h"
#include "framework/gfx/Vec2.h"
#include "framework/gfx/Vec3.h"

#include <optional>

namespace kestal {

class DraggableToken;
class ElementStackToken;
class ISituationAnchor;
class TabletopTokenContainer;

// Decides where tokens go on the table, in the table container's own
// coordinates. For now it puts a card at the nearest free place around the
// wanted point by a plain search of rings; pushing tokens aside, situations
// and flights into slots come with the full placement rules.
class Choreographer {
public:
    // Rings of the search around the wanted point.
    static constexpr int maxGridIterations = 5;
    // The search steps across and up; the table is searched this far inside its edges.
    static constexpr fw::Vec2 GridStep{45.0f, 65.0f};
    static constexpr float TableInset = 0.2f;

    explicit Choreographer(TabletopTokenContainer& tabletop);

    // The card at its last place on the table.
    void ArrangeTokenOnTable(ElementStackToken& card, Context context);
    // The verb token at the nearest free place to where it last lay (the
    // middle of the table for one that never lay there), shown on the table.
    void ArrangeTokenOnTable(ISituationAnchor& verbToken, Context context);
    // The table accepts the card; it lies at the nearest free place to pos
    // (or to the middle), searching both sides or only to the right, face up.
    void ArrangeTokenOnTable(ElementStackToken& card, Context context, std::optional<fw::Vec2> pos,
                             bool pushOthers, bool stackBothSides);
    // The point clamped into the table when it is free, else the first free
    // point of the rings around it, else the clamped point itself.
    fw::Vec2 GetFreeTokenPosition(const DraggableToken& token, fw::Vec2 centerPos, bool stackBothSides) const;
    // Where a world point appears on the table, seen through its camera.
    fw::Vec2 GetTablePosForWorldPos(fw::Vec3 world) const;
    // Throws std::logic_error once the table is gone.
    TabletopTokenContainer& Tabletop() const;

private:
    bool IsLegalPosition(const fw::Rect& rect, const DraggableToken& ignoreToken) const;
    static bool CanTokenBeIgnored(const DraggableToken& token, const DraggableToken& ignoreToken);

    fw::Ref<TabletopTokenContainer> _tabletop;
};

KESTAL_SERVICE_NAME(Choreographer)

} // namespace kestal
