#pragma once

#include "engine/GameSpeed.h"
#include "engine/TableServices.h"
#include "framework/Component.h"
#include "seams/TokenAndSlot.h"

#include <exception>
#include <memory>
#include <vector>

namespace kestal {

class SituationController;

// The game clock of the table: each beat advances every live situation, lets
// cards decay, and every HOUSEKEEPING_CYCLE_BEATS beats asks the table to fill
// the greedy slots the situations reported empty. A component of the game
// scene: its beats are a repeating timer of that scene.
class Heart : public fw::Component {
public:
    static constexpr int HOUSEKEEPING_CYCLE_BEATS = 20;
    static constexpr const char* METHODNAME_BEAT = "Beat";
    static constexpr float DEFAULT_INTERVAL = 0.05f;

    // The heart advances services.situations and asks services.tabletop for
    // decay and greedy cards.
    explicit Heart(const TableServices& services);

    void StartBeatingWithDefaultValue();
    // Beats at once and then every startingInterval seconds; the first beat
    // housekeeps.
    void StartBeating(float startingInterval);
    void StopBeating();
    void ResumeBeating();
    void SetGameSpeed(GameSpeed speed) { _currentGameSpeed = speed; }
    GameSpeed GetGameSpeed() const { return _currentGameSpeed; }
    bool IsPaused() const { return _isPaused; }
    void SetIsPaused(bool paused) { _isPaused = paused; }

    void Beat();
    // Re-entrant: a situation's callback may advance time by 0 in the middle
    // of a pass. Situations made during a pass wait for the next one; those
    // retired during it are not advanced again.
    void AdvanceTime(float intervalThisBeat);
    void Clear() { _outstandingSlotsToFill.clear(); }

    // The greedy slots still waiting for a card (live ones only).
    std::vector<TokenAndSlot> OutstandingSlotsToFill() const;

private:
    // Held weakly: a token or slot may go away during the up to 20 beats a
    // request waits, and a request for something gone is simply dropped.
    struct OutstandingSlot {
        std::weak_ptr<ISituationAnchor> Token;
        std::weak_ptr<IRecipeSlot> RecipeSlot;
    };

    void ScheduleBeats(float interval);
    void CancelBeats();
    void ReportBeatFailure(const std::shared_ptr<SituationController>& situation,
                           const std::exception& failure);
    void AddOutstandingSlot(const TokenAndSlot& pair);
    void FillOutstandingSlots();
    static bool StillWanted(const TokenAndSlot& pair);

    TableServices _services;
    std::vector<OutstandingSlot> _outstandingSlotsToFill;
    int _beatCounter = 0;
    float _usualInterval = DEFAULT_INTERVAL;
    GameSpeed _currentGameSpeed = GameSpeed::Normal;
    bool _isPaused = false;
    std::vector<std::weak_ptr<SituationController>> _failedSituations;
};

} // namespace kestal
