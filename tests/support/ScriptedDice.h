#pragma once

#include "engine/IDice.h"

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

namespace kestal::test {

// A d100 that returns queued rolls, then a fixed default. It counts every
// roll and remembers which recipe each was for, because how many rolls a rule
// consumes is part of the rule.
class ScriptedDice : public IDice {
public:
    explicit ScriptedDice(int defaultRoll = 100) : _defaultRoll(defaultRoll) {}
    ScriptedDice(std::initializer_list<int> rolls, int defaultRoll = 100)
        : _queue(rolls), _defaultRoll(defaultRoll) {}

    int Rolld100(const Recipe* recipe) override;

    void Queue(std::initializer_list<int> rolls) { _queue.insert(_queue.end(), rolls); }
    void SetDefault(int roll) { _defaultRoll = roll; }

    int RollCount() const { return static_cast<int>(_rolledFor.size()); }
    // Rolls still queued.
    int Pending() const { return static_cast<int>(_queue.size()); }
    // The recipe id of each roll in order; "" for rolls made without a recipe.
    const std::vector<std::string>& RolledFor() const { return _rolledFor; }

private:
    std::deque<int> _queue;
    int _defaultRoll;
    std::vector<std::string> _rolledFor;
};

} // namespace kestal::test
