#pragma once

#include "frontend/ScreenLabel.h"

namespace kestal {

// What this version brings: the text of its string id, then, after a blank
// line, the text resource "VersionNews" (the same in every culture).
class VersionNews : public ScreenLabel {
public:
    static constexpr const char* VersionNewsFile = "VersionNews";

protected:
    void Refresh() override;
};

} // namespace kestal
