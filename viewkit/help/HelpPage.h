#pragma once

#include <string>

namespace kestal {

// One page of the illustrated guide: a picture of the game made from our
// own content and art, with a title and a text given as string-table ids,
// so every culture reads it in its own words and script.
struct HelpPage {
    enum class Picture { Table, Card, Verb, Window, Time };

    Picture picture = Picture::Table;
    std::string titleId;
    std::string textId;

    bool operator==(const HelpPage&) const = default;
};

} // namespace kestal
