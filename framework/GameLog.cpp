/*
 * One state object, built on first use inside State(), serves all the static methods, so code that
 * runs during static initialisation can already log. Log filters, stores and forwards a message in
 * that order, and ScreenLog later unrolls the ring from the index Log left behind. Visibility is a
 * plain flag here: storing goes on whether or not it is set.
 */
#include "framework/GameLog.h"

#include "framework/Log.h"

#include <array>
#include <optional>

namespace kestal::fw {

namespace {

struct GameLogState {
    int currentVerbosity = static_cast<int>(VerbosityLevel::SystemChatter);
    // Created with the first stored message.
    std::optional<std::array<std::string, GameLog::ScreenLogSize>> screenLog;
    // The next slot to write, which is also the oldest entry.
    int screenLogStart = 0;
    bool screenLogVisible = false;
};

GameLogState& State() {
    static GameLogState state;
    return state;
}

} // namespace

void GameLog::Log(std::string_view message, MessageLevel level, int verbosityNeeded) {
    GameLogState& state = State();
    if (state.currentVerbosity < verbosityNeeded)
        return;
    if (!state.screenLog)
        state.screenLog.emplace();
    (*state.screenLog)[static_cast<std::size_t>(state.screenLogStart)] = std::string(message);
    // Slot 39 is followed by slot 0, so from the 41st message on, each write replaces the oldest
    // entry.
    state.screenLogStart = (state.screenLogStart + 1) % ScreenLogSize;

    std::string text;
    // A need of 2 gives ">> text". The test also keeps a negative need from becoming a huge
    // unsigned length.
    if (verbosityNeeded >= 1)
        text.assign(static_cast<std::size_t>(verbosityNeeded), '>').push_back(' ');
    text += message;
    fw::Log(level, text);
}

void GameLog::Log(std::string_view message, MessageLevel level, VerbosityLevel verbosityNeeded) {
    Log(message, level, static_cast<int>(verbosityNeeded));
}

int GameLog::CurrentVerbosity() {
    return State().currentVerbosity;
}
void GameLog::SetCurrentVerbosity(int verbosity) {
    State().currentVerbosity = verbosity;
}

std::vector<std::string> GameLog::ScreenLog() {
    const GameLogState& state = State();
    if (!state.screenLog)
        return {};
    std::vector<std::string> rows;
    rows.reserve(ScreenLogSize);
    // After 41 messages the start is 1: row 0 is slot 1 (message 2) and row 39 is slot 0 (message
    // 41).
    for (int row = 0; row < ScreenLogSize; ++row)
        rows.push_back(
            (*state.screenLog)[static_cast<std::size_t>((state.screenLogStart + row) % ScreenLogSize)]);
    return rows;
}

void GameLog::ToggleScreenLog() {
    State().screenLogVisible = !State().screenLogVisible;
}
bool GameLog::ScreenLogVisible() {
    return State().screenLogVisible;
}

void GameLog::ResetForTests() {
    State() = GameLogState();
}

} // namespace kestal::fw
