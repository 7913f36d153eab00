/*
 * Measures and places children in a line, with one set of code for rows and columns. Both
 * PreferredSize and Arrange take a fresh list from Children, then work in terms of along and
 * across, turning back to x and y at the end. Arrange totals the lengths first, because the spare
 * room must be known before the first child can be placed.
 */
#include "framework/ui/LinearLayoutGroup.h"

#include "framework/GameObject.h"
#include "framework/ui/LayoutElement.h"
#include "framework/ui/UiRect.h"

#include <algorithm>
#include <vector>

namespace kestal::fw {

namespace {

struct Child {
    UiRect* rect;
    LayoutElement::Sizes sizes;
};

// Each child is measured once, before any is moved, so placing one does not change the sizes used
// for the next. Children that take no part leave no gap.
std::vector<Child> Children(GameObject& owner) {
    std::vector<Child> children;
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        GameObject& child = *owner.Child(i);
        if (LayoutElement::TakesPart(child)) {
            children.push_back({child.Get<UiRect>(), LayoutElement::Of(child)});
        }
    }
    return children;
}

// Along the row: x; across it: y (for a column the two swap).
float Along(Vec2 vector, bool horizontal) {
    return horizontal ? vector.x : vector.y;
}
float Across(Vec2 vector, bool horizontal) {
    return horizontal ? vector.y : vector.x;
}

// The share of the free room that goes before the content: none, half or all of it.
float AlignFraction(HorizontalAlign align) {
    return align == HorizontalAlign::Center ? 0.5f : align == HorizontalAlign::Right ? 1.0f : 0.0f;
}
// Counted from the top down, to match the boxes PlaceChild takes.
float AlignFraction(VerticalAlign align) {
    return align == VerticalAlign::Middle ? 0.5f : align == VerticalAlign::Bottom ? 1.0f : 0.0f;
}

} // namespace

// Lengths add up and the greatest thickness counts. In a row, widths 50 and 70 with spacing 10 and
// side padding of 5 each give 140.
Vec2 LinearLayoutGroup::PreferredSize() {
    const std::vector<Child> children = Children(Owner());
    float along = 0.0f;
    float across = 0.0f;
    for (const Child& child : children) {
        along += Along(child.sizes.preferred, _horizontal);
        across = std::max(across, Across(child.sizes.preferred, _horizontal));
    }
    // The count is unsigned, so taking 1 from an empty list would wrap to a huge number; the max
    // keeps it at zero gaps.
    along += spacing * static_cast<float>(std::max<std::size_t>(children.size(), 1) - 1);
    const Vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
    return _horizontal ? Vec2{along, across} + pad : Vec2{across, along} + pad;
}

void LinearLayoutGroup::Arrange() {
    const UiRect* own = Get<UiRect>();
    if (!own) {
        return;
    }
    const std::vector<Child> children = Children(Owner());
    const Vec2 inner{own->Size().x - padding.left - padding.right,
                     own->Size().y - padding.top - padding.bottom};
    const bool controlAlong = _horizontal ? childControlWidth : childControlHeight;
    const bool controlAcross = _horizontal ? childControlHeight : childControlWidth;
    const bool expandAlong = _horizontal ? childForceExpandWidth : childForceExpandHeight;
    const bool expandAcross = _horizontal ? childForceExpandHeight : childForceExpandWidth;

    float used = spacing * static_cast<float>(std::max<std::size_t>(children.size(), 1) - 1);
    float flexible = 0.0f;
    for (const Child& child : children) {
        // A child whose length is not controlled keeps its rectangle's present size.
        used +=
            controlAlong ? Along(child.sizes.preferred, _horizontal) : Along(child.rect->Size(), _horizontal);
        // Forced expansion gives every child weight 1, in place of its own flexible value.
        flexible += expandAlong ? 1.0f : Along(child.sizes.flexible, _horizontal);
    }
    // Children that need more room than there is are not shrunk; they run past the far end.
    const float spare = std::max(0.0f, Along(inner, _horizontal) - used);
    const float alignAlong = _horizontal ? AlignFraction(childAlignH) : AlignFraction(childAlignV);
    const float alignAcross = _horizontal ? AlignFraction(childAlignV) : AlignFraction(childAlignH);
    // Alignment moves the line as a whole, and just when no child has a flexible weight: 60 spare,
    // centred, starts at 30.
    float cursor = flexible > 0.0f ? 0.0f : spare * alignAlong;
    for (const Child& child : children) {
        float length =
            controlAlong ? Along(child.sizes.preferred, _horizontal) : Along(child.rect->Size(), _horizontal);
        if (controlAlong && flexible > 0.0f) {
            // Spare room is split by weight: 90 over weights 1 and 2 adds 30 and 60.
            length += spare * (expandAlong ? 1.0f : Along(child.sizes.flexible, _horizontal)) / flexible;
        }
        float thickness = controlAcross ? Across(child.sizes.preferred, _horizontal)
                                        : Across(child.rect->Size(), _horizontal);
        if (controlAcross && expandAcross) {
            thickness = Across(inner, _horizontal);
        }
        // Negative when the child is thicker than the room, so a centred child sticks out equally
        // on both sides.
        const float offsetAcross = (Across(inner, _horizontal) - thickness) * alignAcross;
        const Vec2 topLeft = _horizontal ? Vec2{padding.left + cursor, padding.top + offsetAcross}
                                         : Vec2{padding.left + offsetAcross, padding.top + cursor};
        PlaceChild(*child.rect, topLeft, _horizontal ? Vec2{length, thickness} : Vec2{thickness, length});
        cursor += length + spacing;
    }
}

} // namespace kestal::fw
