/*
 * Holds shared ownership of the registered controllers and answers queries by walking them oldest
 * first, changing the list before it raises the signal so that handlers see the new membership.
 */
#include "engine/SituationsCatalogue.h"

#include "engine/SituationController.h"
#include "seams/IAnimatable.h"

#include <algorithm>

namespace kestal {

void SituationsCatalogue::RegisterSituation(std::shared_ptr<SituationController> controller) {
    _currentSituationControllers.push_back(std::move(controller));
    _membershipChanged.Emit();
}

void SituationsCatalogue::DeregisterSituation(const SituationController* situationController) {
    auto found = std::find_if(_currentSituationControllers.begin(), _currentSituationControllers.end(),
                              [&](const auto& held) { return held.get() == situationController; });
    // An unknown pointer returns before the signal, so handlers hear only of real removals.
    if (found == _currentSituationControllers.end())
        return;
    // This drops the catalogue's share and may destroy the controller, so situationController must
    // not be dereferenced from here on.
    _currentSituationControllers.erase(found);
    _membershipChanged.Emit();
}

std::shared_ptr<SituationController> SituationsCatalogue::GetOpenSituation() const {
    for (const auto& situation : _currentSituationControllers)
        if (situation->IsOpen)
            return situation;
    return nullptr;
}

std::vector<IAnimatable*> SituationsCatalogue::GetAnimatables() const {
    std::vector<IAnimatable*> animatables;
    // A token whose class is not an IAnimatable casts to null and is passed over before CanAnimate
    // is asked.
    for (const auto& situation : _currentSituationControllers)
        if (auto* animatable = dynamic_cast<IAnimatable*>(&situation->SituationToken());
            animatable && animatable->CanAnimate())
            animatables.push_back(animatable);
    return animatables;
}

} // namespace kestal
