#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kestal {
class NewGameScreenController;
} // namespace kestal

namespace kestal::test {

class SceneDriver;

// The screens between two runs, played by finger as a player would: New
// Game on the end screen, then on the legacy choice the legacy wanted (the
// first of the preferred ones on offer, else the one the ending unlocked,
// else any, by the seed's dice), shown and begun.
class BotBetweenRuns {
public:
    BotBetweenRuns(SceneDriver& driver, std::vector<std::string> preferred, std::mt19937_64& dice);

    // The end screen or the legacy choice is the scene shown.
    static bool Showing();
    // A move on the screen shown; nothing while it fades in or out.
    std::optional<std::string> Play();
    // The legacy the bot began, once it has.
    const std::string& Begun() const { return _begun; }

private:
    std::optional<std::string> PlayEndScreen();
    std::optional<std::string> PlayLegacyChoice(const NewGameScreenController& choice);
    // The slot of the legacy wanted among those on offer.
    int Wanted(const NewGameScreenController& choice);
    // A tap on the object once it is the topmost thing at its centre.
    bool TapWhenReachable(const std::string& path);

    SceneDriver& _driver;
    std::vector<std::string> _preferred;
    std::mt19937_64& _dice;
    // The slot picked on this legacy choice (the dice are thrown once).
    std::optional<int> _wanted;
    std::string _begun;
};

} // namespace kestal::test
