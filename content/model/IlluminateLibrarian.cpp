/*
 * Keeps at most one journal text under a fixed key in an ordered map. Adding refuses to replace an
 * entry that is still there, and popping hands the text out and removes it, so a second add works
 * only after a pop.
 */
#include "content/model/IlluminateLibrarian.h"

#include <stdexcept>

namespace kestal {

IlluminateLibrarian::IlluminateLibrarian(OrderedMap<std::string> currentIlluminations)
    : _currentIlluminations(std::move(currentIlluminations)) {}

void IlluminateLibrarian::AddVoderuJournalEntry(std::string value) {
    if (_currentIlluminations.Contains(KEY_VODERUJOURNAL))
        throw std::runtime_error(std::string("An item with the same key has already been added. Key: ") +
                                 KEY_VODERUJOURNAL);
    _currentIlluminations.Set(KEY_VODERUJOURNAL, std::move(value));
}

// A stored empty text and a missing entry both come back as "", so the caller can't tell them
// apart by the result.
std::string IlluminateLibrarian::PopVoderuJournalEntry() {
    std::string* entry = _currentIlluminations.Find(KEY_VODERUJOURNAL);
    if (entry == nullptr)
        return "";
    // Moved out before the erase, because entry points into the map and is no longer valid once
    // the key is gone.
    std::string text = std::move(*entry);
    _currentIlluminations.Erase(KEY_VODERUJOURNAL);
    return text;
}

} // namespace kestal
