/*
 * Switches the shared spinner off as its scene starts.
 */
#include "frontend/startup/LoadingFinisher.h"

#include "frontend/startup/LoadingAnimation.h"

namespace kestal {

void LoadingFinisher::OnStart() {
    LoadingAnimation::FinishIfAny();
}

} // namespace kestal
