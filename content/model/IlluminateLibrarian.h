#pragma once

#include "content/util/OrderedMap.h"

#include <string>

namespace kestal {

// The texts a card carries by key, such as the journal entry a card brings back
// from the map visit.
class IlluminateLibrarian {
public:
    static constexpr const char* KEY_VODERUJOURNAL = "voderujournal";

    IlluminateLibrarian() = default;
    // Restored from a save, as given.
    explicit IlluminateLibrarian(OrderedMap<std::string> currentIlluminations);

    OrderedMap<std::string> GetCurrentIlluminations() const { return _currentIlluminations; }
    // Throws std::runtime_error when an entry is already there.
    void AddVoderuJournalEntry(std::string value);
    // The entry, removed; "" when there is none.
    std::string PopVoderuJournalEntry();

private:
    OrderedMap<std::string> _currentIlluminations;
};

} // namespace kestal
