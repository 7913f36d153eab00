#include "engine/Heart.h"

#include "engine/SituationController.h"
#include "engine/SituationsCatalogue.h"
#include "framework/GameLog.h"
#include "seams/ITabletopManager.h"

#include <algorithm>
#include <exception>

namespace kestal {

namespace {

constexpr int FastSpeedIntervals = 3;

} // namespace

Heart::Heart(const TableServices& tableServices) : _services(tableServices) {}

void Heart::StartBeatingWithDefaultValue() {
    StartBeating(DEFAULT_INTERVAL);
}

void Heart::StartBeating(float startingInterval) {
    CancelBeats();
    _usualInterval = startingInterval;
    ScheduleBeats(startingInterval);
    _isPaused = false;
    _beatCounter = HOUSEKEEPING_CYCLE_BEATS;
}

void Heart::StopBeating() {
    CancelBeats();
    _isPaused = true;
}

void Heart::ResumeBeating() {
    StartBeating(_usualInterval);
}

void Heart::ScheduleBeats(float interval) {
    Schedule(
        METHODNAME_BEAT, 0, [this] { Beat(); }, interval);
}

void Heart::CancelBeats() {
    Cancel(METHODNAME_BEAT);
}

void Heart::Beat() {
    AdvanceTime(_currentGameSpeed == GameSpeed::Fast ? FastSpeedIntervals * _usualInterval : _usualInterval);
    if (++_beatCounter < HOUSEKEEPING_CYCLE_BEATS)
        return;
    _beatCounter = 0;
    FillOutstandingSlots();
}

void Heart::AdvanceTime(float intervalThisBeat) {
    // A copy: situations begun or retired by this pass's effects do not
    // change which situations this pass visits, and the copy keeps every
    // visited controller alive until the pass is over.
    const auto situations = _services.situations->GetRegisteredSituations();
    for (const std::shared_ptr<SituationController>& situation : situations) {
        if (situation->IsRetired())
            continue;
        try {
            for (const TokenAndSlot& pair : situation->ExecuteHeartbeat(intervalThisBeat).SlotsToFill)
                AddOutstandingSlot(pair);
        } catch (const std::exception& failure) {
            ReportBeatFailure(situation, failure);
        }
    }
    _services.tabletop->DecayStacksOnTable(intervalThisBeat);
    _services.tabletop->DecayStacksInResults(intervalThisBeat);
}

// One broken situation (a content error in its recipe, say) must not stop the
// others, or the whole table would freeze. Its failure is logged once, not on
// every one of the twenty beats a second.
void Heart::ReportBeatFailure(const std::shared_ptr<SituationController>& situation,
                              const std::exception& failure) {
    std::erase_if(_failedSituations, [](const auto& known) { return known.expired(); });
    const bool alreadyReported =
        std::any_of(_failedSituations.begin(), _failedSituations.end(), [&](const auto& known) {
            return !known.owner_before(situation) && !situation.owner_before(known);
        });
    if (alreadyReported)
        return;
    _failedSituations.push_back(situation);
    const std::optional<std::string> recipeId = situation->SituationClock().RecipeId();
    fw::GameLog::Log("Situation " + situation->GetTokenId() + " failed on its beat while running recipe " +
                         recipeId.value_or("(none)") + ": " + failure.what(),
                     fw::MessageLevel::Error);
}

void Heart::AddOutstandingSlot(const TokenAndSlot& pair) {
    const bool alreadySaved = std::any_of(_outstandingSlotsToFill.begin(), _outstandingSlotsToFill.end(),
                                          [&](const OutstandingSlot& outstanding) {
                                              return outstanding.Token.lock() == pair.Token &&
                                                     outstanding.RecipeSlot.lock() == pair.RecipeSlot;
                                          });
    if (!alreadySaved)
        _outstandingSlotsToFill.push_back({pair.Token, pair.RecipeSlot});
}

bool Heart::StillWanted(const TokenAndSlot& pair) {
    if (!pair.Token || !pair.RecipeSlot || pair.RecipeSlot->Defunct())
        return false;
    const SituationController* situation = pair.Token->SituationController();
    return situation != nullptr && !situation->IsRetired();
}

std::vector<TokenAndSlot> Heart::OutstandingSlotsToFill() const {
    std::vector<TokenAndSlot> live;
    for (const OutstandingSlot& outstanding : _outstandingSlotsToFill) {
        TokenAndSlot pair{outstanding.Token.lock(), outstanding.RecipeSlot.lock()};
        if (StillWanted(pair))
            live.push_back(std::move(pair));
    }
    return live;
}

// Requests whose token or slot has gone since they were made are dropped
// here, so the table only ever sees live pairs.
void Heart::FillOutstandingSlots() {
    const std::vector<TokenAndSlot> live = OutstandingSlotsToFill();
    _outstandingSlotsToFill.clear();
    for (const TokenAndSlot& unserved : _services.tabletop->FillTheseSlotsWithFreeStacks(live))
        AddOutstandingSlot(unserved);
}

} // namespace kestal
