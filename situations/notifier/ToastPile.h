#pragma once

#include "framework/ui/LayoutGroup.h"

namespace kestal {

// Lays the toasts out as a pile in one toast's room at the group's top
// right: the newest (the last child) in front, each older one a step
// further left behind it, so that however many toasts are up they take the
// height of one, and the edge of every older one still shows.
class ToastPile : public fw::LayoutGroup {
public:
    fw::Vec2 PreferredSize() override;
    void Arrange() override;
};

} // namespace kestal
