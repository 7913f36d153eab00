/*
 * Destroys the object that owns the component, not the component alone.
 */
#include "platform/editions/RemovedInThisEdition.h"

#include "framework/GameObject.h"

namespace kestal {

void RemovedInThisEdition::OnCreate() {
    Owner().Destroy();
}

} // namespace kestal
