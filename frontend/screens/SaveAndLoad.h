#pragma once

#include "framework/Task.h"

namespace kestal {

// The way back to the menu from the screens between runs: the state between
// runs is saved, then the menu loads. It always ends in the menu: a save
// that cannot be started is logged and skipped, and one that ends without
// a result moves on too. It runs on the task host that outlives scenes, so
// the screen that started it may go meanwhile.
class SaveAndLoad {
public:
    static constexpr const char* FailedToSave = "Failed to save game (see exception for details) ";

    static void Start();
    static fw::Task Run();
};

} // namespace kestal
