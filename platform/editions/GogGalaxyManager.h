#pragma once

#include "platform/editions/RemovedInThisEdition.h"

namespace kestal {

// A desktop store's client; not in this edition.
class GogGalaxyManager : public RemovedInThisEdition {};

} // namespace kestal
