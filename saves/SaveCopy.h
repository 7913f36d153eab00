#pragma once

#include "content/json/JsonValue.h"

#include <string>

namespace kestal {

enum class SaveSource { Local, Cloud };

// One usable copy of a save, read and parsed: where it came from, its parsed
// maps and the stamp it competes with.
struct SaveCopy {
    SaveSource Source = SaveSource::Local;
    int Slot = 0;
    JsonMap Save;
    // The saving form of its "timestamp"; the time it was read when the save
    // has none (or an unusable one).
    std::string Timestamp;

    // Holds a game in progress rather than only the between-runs state.
    bool IsActive() const;
};

// A save that holds a game in progress has its table or its situations.
bool IsActiveSave(const JsonMap& save);

} // namespace kestal
