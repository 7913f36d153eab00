#pragma once

#include "content/compendium/ICompendium.h"
#include "engine/IElementStacksManager.h"
#include "engine/TableServices.h"
#include "seams/ISituationFactory.h"
#include "tests/support/FakeSituationAnchor.h"
#include "tests/support/FakeSituationDetails.h"
#include "tests/support/FakeTabletopManager.h"

#include <memory>
#include <string>
#include <vector>

namespace kestal::test {

// Makes situations headless: a controller on the table's services with a
// FakeSituationAnchor and a FakeSituationDetails, initialised on the given
// heart. It keeps every
// token and window it made, so a test can look at them after the rules
// have retired the situation.
class FakeSituationFactory : public ISituationFactory {
public:
    struct MadeSituation {
        std::shared_ptr<SituationController> controller;
        std::shared_ptr<FakeSituationAnchor> token;
        std::shared_ptr<FakeSituationDetails> window;
    };

    // The windows' cards are made from content (services' compendium); table
    // receives the cards they dump to the desktop (may be null).
    FakeSituationFactory(std::shared_ptr<const ICompendium> content, const TableServices& services,
                         Heart& heart, IElementStacksManager* table);

    std::shared_ptr<SituationController>
    CreateSituation(const SituationCreationCommand& command,
                    const std::optional<std::string>& locatorInfo) override;
    std::shared_ptr<SituationController>
    CreateSituationWithStacks(const SituationCreationCommand& command,
                              const std::vector<std::shared_ptr<IElementStack>>& storedStacks) override;

    // For FakeTabletopManager::makeSituation: creates the situation and stores
    // the cards it brings.
    FakeTabletopManager::SituationMaker AsSituationMaker();

    const std::vector<MadeSituation>& Made() const { return _made; }
    // The last situation made for this verb; throws when there is none.
    const MadeSituation& Last(const std::string& verbId) const;
    int CountFor(const std::string& verbId) const;

private:
    std::shared_ptr<SituationController>
    Make(const SituationCreationCommand& command, const std::optional<std::string>& locatorInfo,
         const std::vector<std::shared_ptr<IElementStack>>& storedStacks);

    std::shared_ptr<const ICompendium> _content;
    TableServices _services;
    Heart& _heart;
    IElementStacksManager* _table;
    std::vector<MadeSituation> _made;
};

} // namespace kestal::test
