#pragma once

#include "seams/ISituationNote.h"

#include <string>

namespace kestal {

// One text note of a situation window: a page of its notes pager, saved with
// the situation.
class SituationNote : public ISituationNote {
public:
    SituationNote() = default;
    // The pager's way: a description only.
    explicit SituationNote(std::string description) : _description(std::move(description)) {}
    SituationNote(std::string title, std::string description)
        : _title(std::move(title)), _description(std::move(description)) {}

    std::string Title() const override { return _title; }
    void SetTitle(std::string title) { _title = std::move(title); }
    std::string Description() const override { return _description; }
    void SetDescription(std::string description) { _description = std::move(description); }

private:
    std::string _title;
    std::string _description;
};

} // namespace kestal
