/*
 * Turns token counts, cell sizes and elapsed time into pages, offsets and widths for a strip of
 * equal cells. The functions share no state, so callers carry the last page shown and the slide's
 * start from call to call. MaxDisplayedVerbs gives the page size that PageOf and PageX take, and
 * PageX turns a page from PageOf into the target that SlideX moves towards.
 */
#include "tabletop/containers/VerbBarPaging.h"

#include <algorithm>
#include <cmath>

namespace kestal {

int VerbBarPaging::MaxDisplayedVerbs(float layoutWidth, float cellWidth, float spacing) {
    const float cell = cellWidth + spacing;
    // A cell of zero or negative width gives 1 here instead of being divided by. A layout of 350
    // with cells of 80 and spacing of 20 holds 3.
    return cell > 0 ? std::max(1, static_cast<int>(std::floor(layoutWidth / cell))) : 1;
}

int VerbBarPaging::PageOf(int currentIndex, int tokenCount, int maxDisplayed, int lastPage) {
    const int perPage = std::max(1, maxDisplayed);
    // Empty cells on the last page shown. With 7 tokens, 3 to a page and page 3 showing, 2 are
    // spare, so index 0 gives ceil(3 / 3) = page 1 and index 1 gives ceil(4 / 3) = page 2. From
    // page 2 the spare is -1, the offset falls to 0 and index 1 is on page 1.
    const int spare = lastPage * perPage - tokenCount;
    const int offset = spare >= 0 && spare < perPage ? spare : 0;
    return static_cast<int>(
        std::ceil(static_cast<float>(offset + currentIndex + 1) / static_cast<float>(perPage)));
}

float VerbBarPaging::PageX(int page, int maxDisplayed, float cellWidth, float spacing) {
    // Later pages lie to the right, so the strip moves left: page 3 with 3 cells of 80 and spacing
    // of 20 lies at -600.
    return -static_cast<float>((page - 1) * maxDisplayed) * (cellWidth + spacing);
}

float VerbBarPaging::WidthForVerbCount(int shownTokens, int childsDestroying, float cellWidth, float spacing,
                                       float minWidth) {
    return std::max(minWidth, (cellWidth + spacing) * static_cast<float>(shownTokens - childsDestroying));
}

int VerbBarPaging::NextOrPrevious(int currentIndex, int count, bool next) {
    if (count <= 0)
        return -1;
    // The remainder of a negative number is negative in C++, so count is added before the second
    // remainder: from 0 back among 5, -1 becomes 4.
    return ((currentIndex + (next ? 1 : -1)) % count + count) % count;
}

float VerbBarPaging::SlideX(float startX, float targetX, float elapsed) {
    // Keeping t within 0 to 1 also keeps both square roots below from taking a negative number.
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    // Halfway in time, a move right has covered about 0.87 of the way and a move left about 0.13.
    const float eased =
        targetX > startX ? std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)) : 1.0f - std::sqrt(1.0f - t * t);
    return startX + (targetX - startX) * std::clamp(eased, 0.0f, 1.0f);
}

} // namespace kestal
