#pragma once

#include <string>

namespace kestal {

class ElementStackToken;

// What a visit to the map asks of the game scene around the table: its
// windows, its speed controls, its music and the table itself.
class IMapVisitHost {
public:
    virtual ~IMapVisitHost() = default;
    virtual void CloseAllSituationWindowsInstantly() = 0;
    // While locked, nothing unpauses the game.
    virtual void LockToPause(bool locked) = 0;
    // Paused without a sound, with the pause button's flash.
    virtual void PauseWithFlash() = 0;
    virtual void PlayVoderuMusic() = 0;
    virtual void PlayTableMusic() = 0;
    // Fades the table's cloth and tokens out or back in; the drag layer
    // stays, so a card carried on the map shows.
    virtual void ShowTable(bool show) = 0;
    // The situation that opened the map takes the card (none when the map
    // closed without one) into its results, with the card's journal entry
    // as a note with no title, and opens its window.
    virtual void ReceiveFromMap(ElementStackToken* card, const std::string& journalEntry) = 0;
};

} // namespace kestal
