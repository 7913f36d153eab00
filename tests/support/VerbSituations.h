#pragma once

#include "engine/Character.h"
#include "engine/Heart.h"
#include "engine/TableServices.h"
#include "framework/gfx/Vec2.h"
#include "seams/ISituationFactory.h"
#include "tests/support/CardTable.h"
#include "tests/support/FakeSituationDetails.h"
#include "tests/support/ScriptedDice.h"
#include "tests/support/VerbTokenDouble.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace kestal::test {

// Situations on a card table whose verb tokens are VerbTokenDoubles and
// whose windows are FakeSituationDetails, made as the situation builder makes
// them: a new token lies on the table at its origin until the choreographer
// places it. It is the table's situation factory (registered, and handed to
// its choreographer) and retires every situation it made when it goes.
class VerbSituations : public ISituationFactory {
public:
    struct Made {
        std::shared_ptr<SituationController> controller;
        VerbTokenDouble* token;
        std::shared_ptr<FakeSituationDetails> window;
    };

    // The character plays the content's legacy of that id.
    VerbSituations(CardTable& table, const std::string& legacyId);
    ~VerbSituations() override;

    std::shared_ptr<SituationController>
    CreateSituation(const SituationCreationCommand& command,
                    const std::optional<std::string>& locatorInfo) override;
    std::shared_ptr<SituationController>
    CreateSituationWithStacks(const SituationCreationCommand& command,
                              const std::vector<std::shared_ptr<IElementStack>>& storedStacks) override;
    // An unstarted situation of the verb with its token at a table position.
    Made& AddUnstarted(const std::string& verbId, fw::Vec2 at);
    const std::deque<Made>& All() const { return _made; }

    std::shared_ptr<Character> character;
    ScriptedDice dice;
    TableServices services;
    std::shared_ptr<Heart> heart;

private:
    CardTable& _table;
    // A deque, so a test may keep a reference to what it made.
    std::deque<Made> _made;
};

} // namespace kestal::test
