#pragma once

#include "engine/Character.h"
#include "engine/Heart.h"
#include "engine/SituationController.h"
#include "engine/SituationState.h"
#include "engine/TableServices.h"
#include "framework/gfx/Vec2.h"
#include "tests/support/CardTable.h"
#include "tests/support/FakeSituationDetails.h"
#include "tests/support/ScriptedDice.h"

#include <deque>
#include <memory>
#include <string>

namespace kestal {
class SituationToken;
}

namespace kestal::test {

// Situations on a card table, made as the game scene makes them: each a real
// verb token from its template, put on the table through the prefab factory,
// and a controller with a heart, the content's first legacy as its
// character and scripted dice. The window is a stand-in without a view
// (results collected from it go to the table) unless a test brings its own.
// Make it after the scene driver.
class SituationsOnTable {
public:
    struct Situation {
        SituationToken* token = nullptr;
        std::shared_ptr<SituationController> controller;
        std::shared_ptr<FakeSituationDetails> window;
    };

    explicit SituationsOnTable(std::shared_ptr<Compendium> content, const std::string& culture = "en");
    ~SituationsOnTable();

    // A situation of the verb (kept in place as more are added) (or of the recipe's verb, made on the fly
    // when the content lacks it) whose token lies at a table position, in a state.
    Situation& Add(const std::string& verbId, fw::Vec2 at, SituationState state = SituationState::Unstarted,
                   const std::string& recipeId = "", std::shared_ptr<FakeSituationDetails> window = nullptr);
    // A stand-in window whose collected results go to the table.
    std::shared_ptr<FakeSituationDetails> NewWindow() const;
    // Game time passes for every situation in one step of the heart.
    void Advance(float seconds);

    CardTable table;
    std::shared_ptr<Character> character;
    ScriptedDice dice;
    TableServices services;
    std::shared_ptr<Heart> heart;
    std::deque<Situation> situations;
};

} // namespace kestal::test
