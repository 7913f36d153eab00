#pragma once

#include "engine/TableServices.h"
#include "framework/Task.h"

#include <optional>
#include <string>
#include <vector>

namespace kestal {

class Heart;
class IDebugConsoleHost;

// The developer console's operations on the running game, without its
// panel: cards added and removed by id, situations begun, the clock moved
// on, an ending forced, the content reloaded and the decks reset. Problems
// (an unknown id, content that fails to import) are logged and change
// nothing.
class DebugCommands {
public:
    // The ending animation a forced ending plays.
    static constexpr const char* EndingAnimation = "DramaticLightEvil";
    static constexpr float FastForwardSeconds = 30.0f;

    // All three outlive the commands.
    DebugCommands(const TableServices& services, Heart& heart, IDebugConsoleHost& host);

    // Every element and recipe id starting with the prefix (exactly, case
    // and all), sorted together; none for an empty prefix.
    std::vector<std::string> CompletionsFor(const std::string& prefix) const;

    // One more card of the element on the table: an ordinary element's first
    // unmutated stack grows; otherwise a new card appears and the element's
    // unmutated stacks are laid out again.
    void AddCard(const std::string& elementId);
    // The situation with that token id is retired, unless it has results or
    // is running; any other id takes one card of that element off the table.
    void RemoveItem(const std::string& itemId);
    void BeginSituation(const std::string& recipeId);
    void FastForward();
    // The ending (the default one for an unknown id), played on a situation
    // picked at random: the task that ends the game, or nothing (logged)
    // when no situation is on the table.
    std::optional<fw::Task> EndGame(const std::string& endingId);
    // Imports all content into a fresh compendium first; only content
    // without a problem replaces the live tables, and the character gains a
    // fresh instance of every deck it lacks. Live cards keep the entries
    // they hold. True when the content was replaced.
    bool UpdateCompendiumContent();
    void ResetDecks();

private:
    TableServices _services;
    Heart& _heart;
    IDebugConsoleHost& _host;
};

} // namespace kestal
