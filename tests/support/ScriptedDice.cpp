/*
 * Serves rolls in queue order and passes them on unchecked, even outside 1 to 100.
 */
#include "tests/support/ScriptedDice.h"

#include "content/model/Recipe.h"

namespace kestal::test {

int ScriptedDice::Rolld100(const Recipe* recipe) {
    // Recorded before the queue is looked at, so default rolls count too.
    _rolledFor.push_back(recipe ? recipe->Id : std::string());
    if (_queue.empty())
        return _defaultRoll;
    const int roll = _queue.front();
    _queue.pop_front();
    return roll;
}

} // namespace kestal::test
