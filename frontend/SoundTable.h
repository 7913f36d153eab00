#pragma once

#include "frontend/SoundManager.h"

#include <string_view>
#include <vector>

namespace kestal {

// The app's sound table, a CSV resource with one named sound a row: name,
// its clips (resource paths separated by blanks, one drawn at random each
// time), volume, loop ("true" or "false") and pitch variation. A row that
// cannot be read is skipped with a warning naming it; a missing clip is
// left out of its row.
class SoundTable {
public:
    static constexpr const char* Resource = "sfx/table";

    static std::vector<SoundManager::SoundCombo> Load(std::string_view resource = Resource);
};

} // namespace kestal
