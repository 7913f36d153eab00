#pragma once

#include "framework/Component.h"

namespace kestal {

// The first scene's one job: show the spinner and hand over to the logo
// scene at once. (This build has no expansion file to check before the
// game may read its resources, so the check's permission questions never
// arise.)
class StorageTest : public fw::Component {
public:
    void OnStart() override;
};

} // namespace kestal
