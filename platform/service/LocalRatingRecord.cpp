/*
 * Keeps the app-start count and the player's answer together in one file, read afresh for each
 * question. Both changes read the whole record, alter one field and write it back, so the other
 * field survives.
 */
#include "platform/service/LocalRatingRecord.h"

#include "platform/service/LocalServiceFiles.h"
#include "saves/SaveValues.h"

#include <algorithm>

namespace kestal {

LocalRatingRecord::Record LocalRatingRecord::Read() const {
    Record record;
    if (const std::optional<JsonMap> map = LocalServiceFiles::ReadMap(_file)) {
        // A negative count is read as 0, and a missing or unknown answer as None.
        record.appStarts = std::max(0, SaveValues::IntOf(*map, "appStarts"));
        record.answer =
            ParseRatingAnswer(SaveValues::StringOf(*map, "answer").value_or("")).value_or(RatingAnswer::None);
    }
    return record;
}

void LocalRatingRecord::Write(const Record& record) const {
    LocalServiceFiles::WriteJson(
        _file, {{"appStarts", record.appStarts}, {"answer", RatingAnswerName(record.answer)}});
}

int LocalRatingRecord::AppStarts() const {
    return Read().appStarts;
}

void LocalRatingRecord::CountAppStart() const {
    Record record = Read();
    ++record.appStarts;
    Write(record);
}

RatingAnswer LocalRatingRecord::Answer() const {
    return Read().answer;
}

void LocalRatingRecord::SetAnswer(RatingAnswer answer) const {
    Record record = Read();
    record.answer = answer;
    Write(record);
}

} // namespace kestal
