#pragma once

#include "platform/FirstOfItsKind.h"

namespace kestal {

// The persistent object of the mobile services: every scene may carry one
// (with the SocialManager on it); the first is kept for the whole run.
class MobileManager : public FirstOfItsKind<MobileManager> {};

} // namespace kestal
