/*
 * Lets a caller run art animation without knowing the concrete type; CanAnimate can be asked
 * without changing the object.
 */
#pragma once

#include "seams/ViewTypes.h"

#include <string>

namespace kestal {

class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    virtual void StartArtAnimation() = 0;
    virtual fw::Task DoAnim(float duration, int frameCount, int frameIndex) = 0;
    virtual bool CanAnimate() const = 0;
    virtual std::string EntityId() const = 0;
};

} // namespace kestal
