/*
 * Pairs each picture with the string-table ids of its title and text, and returns the list by
 * value in the order written here.
 */
#include "viewkit/help/HelpPages.h"

namespace kestal {

std::vector<HelpPage> HelpPages::Guide() {
    using Picture = HelpPage::Picture;
    return {
        {Picture::Table, "HELP_TABLE_TITLE", "HELP_TABLE_TEXT"},
        {Picture::Card, "HELP_CARDS_TITLE", "HELP_CARDS_TEXT"},
        {Picture::Verb, "HELP_VERBS_TITLE", "HELP_VERBS_TEXT"},
        {Picture::Window, "HELP_WINDOWS_TITLE", "HELP_WINDOWS_TEXT"},
        {Picture::Time, "HELP_TIME_TITLE", "HELP_TIME_TEXT"},
    };
}

} // namespace kestal
