#pragma once

#include <string>

namespace kestal {

// The five texts of the rating dialog, in the current culture.
struct RatingTexts {
    std::string title;
    std::string message;
    std::string rate;
    std::string postpone;
    std::string reject;
};

} // namespace kestal
