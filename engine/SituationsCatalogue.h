#pragma once

#include "content/services/ServiceName.h"
#include "framework/Signal.h"

#include <memory>
#include <vector>

namespace kestal {

class IAnimatable;
class SituationController;

// Every live situation, in registration order; the heart walks it each beat.
// Every query returns a copy, so callers may register, deregister or retire
// situations while walking one.
class SituationsCatalogue {
public:
    // No duplicate check.
    void RegisterSituation(std::shared_ptr<SituationController> controller);
    // Removes the first occurrence, if any.
    void DeregisterSituation(const SituationController* situationController);
    std::vector<std::shared_ptr<SituationController>> GetRegisteredSituations() const {
        return _currentSituationControllers;
    }
    // The first situation whose window is open, or null.
    std::shared_ptr<SituationController> GetOpenSituation() const;
    // The situations' tokens that can be animated now.
    std::vector<IAnimatable*> GetAnimatables() const;

    // Raised after a situation joins or leaves.
    fw::Signal<>& MembershipChanged() { return _membershipChanged; }

private:
    std::vector<std::shared_ptr<SituationController>> _currentSituationControllers;
    fw::Signal<> _membershipChanged;
};

KESTAL_SERVICE_NAME(SituationsCatalogue)

} // namespace kestal
