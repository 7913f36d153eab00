#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"

#include <string>

namespace kestal {

class MenuScreenController;

// The panel that asks before an expansion legacy begins (and the current
// save is abandoned); its confirm button begins it.
class StartDLCLegacyConfirm : public fw::Component {
public:
    std::string LegacyId;
    fw::Ref<MenuScreenController> msc;

    void BeginGameWithRelevantLegacy();
};

} // namespace kestal
