/*
 * Keeps a user id and an initialised flag in one process-wide state, which the static methods
 * share without needing an instance.
 */
#include "platform/editions/SwitchManager.h"

#include "framework/Application.h"
#include "framework/TextUtilities.h"

namespace kestal {

namespace {

struct ConsoleState {
    std::uint64_t userId = 1;
    bool staticInitialized = false;
};

ConsoleState& State() {
    static ConsoleState state;
    return state;
}

} // namespace

void SwitchManager::Initialize() {
    if (State().staticInitialized)
        return;
    State().userId = 1;
    State().staticInitialized = true;
}

std::uint64_t SwitchManager::UserId() {
    return State().userId;
}

bool SwitchManager::StaticInitialized() {
    return State().staticInitialized;
}

std::string SwitchManager::GetCurrentGameLanguage() {
    return fw::ToLowerAscii(fw::Application::SystemLanguage());
}

// Clears the initialised flag as well, so the next Initialize runs in full again.
void SwitchManager::ResetForTests() {
    State() = ConsoleState{};
}

} // namespace kestal
