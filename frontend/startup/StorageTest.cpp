/*
 * Switches the spinner on, if there is one, before asking for the logo scene.
 */
#include "frontend/startup/StorageTest.h"

#include "framework/SceneNumber.h"
#include "framework/Scenes.h"
#include "frontend/startup/LoadingAnimation.h"

namespace kestal {

void StorageTest::OnStart() {
    LoadingAnimation::StartIfAny();
    fw::Scenes::Load(static_cast<int>(fw::SceneNumber::LogoScene));
}

} // namespace kestal
