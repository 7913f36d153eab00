/*
 * Splits one refinement candidate into an aspect id and a text.
 */
#include "engine/Refinement.h"

#include <stdexcept>

namespace kestal {

Refinement::Refinement(std::string_view refinementString) {
    std::string cleaned;
    cleaned.reserve(refinementString.size());
    for (char c : refinementString)
        if (c != '\r' && c != '\n')
            cleaned.push_back(c);

    const auto bar = cleaned.find('|');
    // Either side of the bar may be empty: "|text" gives an empty id, and "id|" an empty text.
    if (bar == std::string::npos || cleaned.find('|', bar + 1) != std::string::npos)
        throw std::runtime_error("Malformed refinement candidate " + cleaned);
    _forAspectId = cleaned.substr(0, bar);
    _text = cleaned.substr(bar + 1);
}

} // namespace kestal
