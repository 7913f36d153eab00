#pragma once

namespace kestal {

// The tabs of the table's bars: the cards bar's, then the verb strip's.
enum class tabsName {
    cards_All = 0,
    cards_Selected = 1,
    cards_Mundane = 2,
    cards_Magic = 3,
    cards_People = 4,
    cards_Other = 5,
    verbs_Main = 6,
    verbs_Random = 7,
};

} // namespace kestal
