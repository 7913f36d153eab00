#pragma once

namespace kestal {

// The arithmetic of the verb strip, which shows its verb tokens a page at a
// time and slides between pages: how many fit, which page shows a token,
// where that page lies, how wide the strip is and how a slide eases. Pages
// count from 1.
class VerbBarPaging {
public:
    // A page slide takes this long.
    static constexpr float duration = 0.25f;

    // Whole cells in the layout's width; at least 1, so a strip too narrow
    // for one cell still pages.
    static int MaxDisplayedVerbs(float layoutWidth, float cellWidth, float spacing);
    // The page showing the token at currentIndex, given the page shown now:
    // when the last page shown is only partly filled, the strip counts from
    // its end, so the last tokens fill a whole page.
    static int PageOf(int currentIndex, int tokenCount, int maxDisplayed, int lastPage);
    // The strip's x when that page shows.
    static float PageX(int page, int maxDisplayed, float cellWidth, float spacing);
    // The strip's width for its shown tokens less those being destroyed, at
    // least minWidth.
    static float WidthForVerbCount(int shownTokens, int childsDestroying, float cellWidth, float spacing,
                                   float minWidth);
    // The next or previous of count tokens, wrapping at either end; -1 for none.
    static int NextOrPrevious(int currentIndex, int count, bool next);
    // The strip's x after elapsed seconds of a slide: easing out of a circle
    // when it moves right, into one when it moves left.
    static float SlideX(float startX, float targetX, float elapsed);
};

} // namespace kestal
