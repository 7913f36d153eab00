#pragma once

#include "framework/Component.h"

#include <string>

namespace kestal {

class IElementStacksManager;
class SituationsCatalogue;

// Brings the table to life: every few seconds the art of one card on the
// table or one verb token stirs, never the same one twice running, and now
// and then with a breath of air. The game scene's frame step calls
// CheckForCardAnimations once a frame.
class IntermittentAnimatableController : public fw::Component {
public:
    float timeBetweenAnims = 5.0f;
    float timeBetweenAnimsVariation = 1.0f;
    static constexpr int FewestAnimsToAirSound = 8;
    static constexpr int MostAnimsToAirSound = 19;

    // Both must outlive this.
    void Initialise(const IElementStacksManager& tabletopStacks, const SituationsCatalogue& situations);
    void CheckForCardAnimations();

    double NextAnimTime() const { return _nextAnimTime; }
    const std::string& LastAnimId() const { return _lastAnimID; }

private:
    void ScheduleNext();
    void TriggerAnimation();

    const IElementStacksManager* _tabletopStacksManager = nullptr;
    const SituationsCatalogue* _situationsCatalogue = nullptr;
    double _nextAnimTime = 0.0;
    std::string _lastAnimID;
    int _numAnimsRemainingToAirSound = 0;
};

} // namespace kestal
