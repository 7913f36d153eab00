#pragma once

#include "platform/FirstOfItsKind.h"

#include <string_view>

namespace kestal {

// The other mobile platform's games service, which this edition does not
// use: kept like the MobileManager, and every call does nothing.
class AppleSocialManager : public FirstOfItsKind<AppleSocialManager> {
public:
    void OnAuthenticate() {}
    void LoadGameData() {}
    void WriteGameData(std::string_view) {}
};

} // namespace kestal
