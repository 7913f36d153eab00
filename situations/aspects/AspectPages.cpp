/*
 * Measures aspects by the width their value needs and cuts a dictionary into pages greedily, in
 * its own order.
 */
#include "situations/aspects/AspectPages.h"

#include "content/compendium/ICompendium.h"
#include "content/model/Element.h"

namespace kestal {

int AspectPages::WidthFor(int value) {
    if (value < 2) {
        return NoNumberWidth;
    }
    return value < 10 ? OneDigitWidth : TwoDigitWidth;
}

std::vector<AspectsDictionary> AspectPages::Split(const AspectsDictionary& aspects,
                                                  const ICompendium& compendium) {
    std::vector<AspectsDictionary> pages;
    int width = PageStartWidth;
    for (const auto& [id, value] : aspects) {
        const std::shared_ptr<Element> element = compendium.GetElementById(id);
        if (!element || element->IsHidden) {
            continue;
        }
        const int taken = WidthFor(value);
        width += taken;
        // Four aspects of value 5 fill 76 + 4 * 80 = 396 and fit in 400; a fifth would reach 476,
        // so it opens the next page at 76 + 80 = 156.
        if (pages.empty() || width > PageWidth) {
            if (!pages.empty()) {
                width = PageStartWidth + taken;
            }
            pages.emplace_back();
        }
        pages.back().Set(id, value);
    }
    return pages;
}

} // namespace kestal
