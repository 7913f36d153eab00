#pragma once

#include <optional>
#include <string_view>

namespace kestal {

// What the player answered the rating dialog.
enum class RatingAnswer { None, Rate, Postpone, Reject };

constexpr std::string_view RatingAnswerName(RatingAnswer answer) {
    switch (answer) {
    case RatingAnswer::Rate:
        return "rate";
    case RatingAnswer::Postpone:
        return "postpone";
    case RatingAnswer::Reject:
        return "reject";
    default:
        return "";
    }
}

// The answer of that name ("" is None); nothing for any other text.
constexpr std::optional<RatingAnswer> ParseRatingAnswer(std::string_view name) {
    for (RatingAnswer answer :
         {RatingAnswer::None, RatingAnswer::Rate, RatingAnswer::Postpone, RatingAnswer::Reject})
        if (RatingAnswerName(answer) == name)
            return answer;
    return std::nullopt;
}

} // namespace kestal
