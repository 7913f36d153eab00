/*
 * Replaces the stretch from the first '@' to the last with the first candidate that fits the
 * aspects, or with nothing when none fits.
 */
#include "engine/TextRefiner.h"

#include "engine/Refinement.h"
#include "engine/ReplaceAll.h"
#include "framework/TextUtilities.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

namespace kestal {
namespace {

constexpr char Delimiter = '@';
constexpr char CandidateSeparator = '#';

std::vector<std::string> SplitNonEmpty(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::string current;
    for (char c : text) {
        if (c == separator) {
            if (!current.empty())
                pieces.push_back(std::move(current));
            // A moved-from string has unspecified contents, so it is emptied before reuse.
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty())
        pieces.push_back(std::move(current));
    return pieces;
}

} // namespace

std::string TextRefiner::RefineString(std::string_view stringToRefine) const {
    const std::string text(stringToRefine);
    const auto first = text.find(Delimiter);
    if (first == std::string::npos)
        return text;
    const auto last = text.rfind(Delimiter);
    if (first == last)
        return text + "[Looks like there's a refinement with no @ terminator here]";

    // For "intro @lore|You read.#|You wait.@ outro" the inner text splits into "lore|You read."
    // and "|You wait."; without lore the second is chosen, giving "intro You wait. outro".
    const std::string block = text.substr(first, last - first + 1);
    std::string inner = block;
    std::erase(inner, Delimiter);

    for (const auto& piece : SplitNonEmpty(inner, CandidateSeparator)) {
        try {
            // Pieces are parsed one at a time, so a malformed piece after the chosen one goes
            // unnoticed.
            const Refinement candidate(piece);
            // An empty aspect id fits in any context, so a candidate without one belongs last:
            // those after it are not reached.
            if (candidate.ForAspectId().empty() ||
                _aspects.Contains(fw::ToLowerAscii(candidate.ForAspectId())))
                return ReplaceAll(text, block, candidate.Text());
        } catch (const std::runtime_error& malformed) {
            return malformed.what();
        }
    }
    return ReplaceAll(text, block, "");
}

} // namespace kestal
