#pragma once

#include "platform/service/RatingAnswer.h"

#include <filesystem>

namespace kestal {

// The rating dialog's own memory, "rating.json": how many times the app has
// started and what the player last answered.
class LocalRatingRecord {
public:
    explicit LocalRatingRecord(std::filesystem::path folder) : _file(std::move(folder) / "rating.json") {}

    int AppStarts() const;
    void CountAppStart() const;
    RatingAnswer Answer() const;
    void SetAnswer(RatingAnswer answer) const;

private:
    struct Record {
        int appStarts = 0;
        RatingAnswer answer = RatingAnswer::None;
    };
    Record Read() const;
    void Write(const Record& record) const;

    std::filesystem::path _file;
};

} // namespace kestal
