#pragma once

#include <memory>
#include <vector>

namespace kestal {

class Character;
class Ending;
class Legacy;

// The between-runs state read back from a save.
struct SavedCrossSceneState {
    std::shared_ptr<Ending> CurrentEnding;
    std::vector<std::shared_ptr<Legacy>> AvailableLegacies;
    std::shared_ptr<Character> DefunctCharacter;
};

} // namespace kestal
