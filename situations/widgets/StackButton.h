#pragma once

#include "framework/Component.h"

namespace kestal {

// The button that gathers the table's cards into stacks.
class StackButton : public fw::Component {
public:
    void StackCards();
};

} // namespace kestal
