#pragma once

#include "devtools/console/IDebugConsoleHost.h"
#include "seams/IElementStack.h"
#include "seams/ITokenContainer.h"

#include <string>
#include <vector>

namespace kestal::test {

// The game scene's part of the console on a headless table: the table is
// the fake manager's, and what the scene would do is recorded.
class FakeConsoleHost : public IDebugConsoleHost {
public:
    explicit FakeConsoleHost(ITokenContainer& table) : _table(table) {}

    ITokenContainer& Table() override { return _table; }
    void ArrangeOnTable(IElementStack& stack) override { arranged.push_back(stack.EntityId()); }
    void PlayNextTrack() override { ++tracksPlayed; }
    void SetAchievement(const std::string& achievementId, bool unlocked) override {
        achievements.push_back((unlocked ? "+" : "-") + achievementId);
    }

    std::vector<std::string> arranged;
    std::vector<std::string> achievements;
    int tracksPlayed = 0;

private:
    ITokenContainer& _table;
};

} // namespace kestal::test
