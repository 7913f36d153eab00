/*
 * Starts the art animation of one card or verb token at irregular intervals, and counts those
 * starts down to an occasional sound. Initialise supplies both sources of candidates and the first
 * deadline; until then the frame check returns at once. After that, a check past the deadline
 * gathers candidates, starts one and sets the next deadline.
 */
#include "tabletop/IntermittentAnimatableController.h"

#include "engine/IElementStacksManager.h"
#include "engine/SituationsCatalogue.h"
#include "engine/SoundEffects.h"
#include "framework/GameLog.h"
#include "framework/Random.h"
#include "framework/Time.h"
#include "seams/IAnimatable.h"

#include <exception>
#include <functional>
#include <vector>

namespace kestal {

void IntermittentAnimatableController::Initialise(const IElementStacksManager& tabletopStacks,
                                                  const SituationsCatalogue& situations) {
    _tabletopStacksManager = &tabletopStacks;
    _situationsCatalogue = &situations;
    ScheduleNext();
    _numAnimsRemainingToAirSound = fw::Random::Range(FewestAnimsToAirSound, MostAnimsToAirSound);
}

void IntermittentAnimatableController::ScheduleNext() {
    // With the defaults of 5 and 1, a random value of 0 gives 4 seconds, 0.5 gives 5 and 1 gives
    // 6.
    _nextAnimTime = fw::Time::Now() + timeBetweenAnims - timeBetweenAnimsVariation +
                    fw::Random::Value() * 2.0f * timeBetweenAnimsVariation;
}

void IntermittentAnimatableController::CheckForCardAnimations() {
    if (!_tabletopStacksManager || fw::Time::Now() < _nextAnimTime)
        return;
    try {
        TriggerAnimation();
    } catch (const std::exception& error) {
        fw::GameLog::Log(std::string("Problem in checking for card animations: ") + error.what(),
                         fw::MessageLevel::Info);
    }
    // Also reached after a caught failure, so a throwing animation costs one attempt per interval,
    // not one per frame.
    ScheduleNext();
}

void IntermittentAnimatableController::TriggerAnimation() {
    struct Candidate {
        std::string id;
        std::function<void()> start;
    };
    std::vector<Candidate> candidates;
    for (const auto& stack : _tabletopStacksManager->GetStacks())
        if (!stack->Defunct() && stack->CanAnimate() && stack->EntityId() != _lastAnimID)
            candidates.push_back({stack->EntityId(), [stack] { stack->StartArtAnimation(); }});
    if (_situationsCatalogue)
        for (IAnimatable* verb : _situationsCatalogue->GetAnimatables())
            if (verb->EntityId() != _lastAnimID)
                candidates.push_back({verb->EntityId(), [verb] { verb->StartArtAnimation(); }});
    // The last id is left out above, so a lone candidate stirs once, then rests until another has
    // stirred.
    if (candidates.empty())
        return;
    const Candidate& chosen = candidates[fw::Random::Range(0, static_cast<int>(candidates.size()) - 1)];
    chosen.start();
    _lastAnimID = chosen.id;
    // A draw of 12 sounds on the fourth animation: 11, 10, 9, 8.
    if (--_numAnimsRemainingToAirSound <= FewestAnimsToAirSound) {
        SoundEffects::Play("TokenAnimAir");
        _numAnimsRemainingToAirSound = fw::Random::Range(FewestAnimsToAirSound, MostAnimsToAirSound);
    }
}

} // namespace kestal
