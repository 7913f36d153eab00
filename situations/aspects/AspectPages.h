#pragma once

#include "content/model/AspectsDictionary.h"

#include <vector>

namespace kestal {

class ICompendium;

// How a situation window's aspect strip splits a dictionary into pages that
// fit its width: each page starts with the room taken by the page controls,
// and each visible aspect takes its frame's width and the gap after it.
class AspectPages {
public:
    static constexpr int PageWidth = 400;
    static constexpr int PageStartWidth = 76;
    static constexpr int NoNumberWidth = 60;
    static constexpr int OneDigitWidth = 80;
    static constexpr int TwoDigitWidth = 100;

    // The room one aspect of that value takes in the strip.
    static int WidthFor(int value);
    // The visible aspects (known to the compendium and not hidden) in key
    // order, a page at a time. The aspect that opens a page counts towards
    // it, so no page is wider than PageWidth unless one aspect alone is.
    static std::vector<AspectsDictionary> Split(const AspectsDictionary& aspects,
                                                const ICompendium& compendium);
};

} // namespace kestal
