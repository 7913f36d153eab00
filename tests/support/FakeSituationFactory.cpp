/*
 * Builds each situation from a controller, a token and a window, and records the three together so
 * tests can find them later by verb id. Both creation calls go through Make, which stores any
 * brought cards in the window before it initialises the controller. The record only grows: retired
 * situations stay in it and are still counted.
 */
#include "tests/support/FakeSituationFactory.h"

#include "engine/SituationController.h"
#include "engine/SituationCreationCommand.h"

#include <algorithm>
#include <stdexcept>

namespace kestal::test {

// The services are copied, but the heart is held by reference and the table by pointer, so both
// must outlive the factory and the situations that use them.
FakeSituationFactory::FakeSituationFactory(std::shared_ptr<const ICompendium> content,
                                           const TableServices& services, Heart& heart,
                                           IElementStacksManager* table)
    : _content(std::move(content)), _services(services), _heart(heart), _table(table) {}

std::shared_ptr<SituationController>
FakeSituationFactory::CreateSituation(const SituationCreationCommand& command,
                                      const std::optional<std::string>& locatorInfo) {
    return Make(command, locatorInfo, {});
}

std::shared_ptr<SituationController> FakeSituationFactory::CreateSituationWithStacks(
    const SituationCreationCommand& command,
    const std::vector<std::shared_ptr<IElementStack>>& storedStacks) {
    return Make(command, std::nullopt, storedStacks);
}

std::shared_ptr<SituationController>
FakeSituationFactory::Make(const SituationCreationCommand& command,
                           const std::optional<std::string>& locatorInfo,
                           const std::vector<std::shared_ptr<IElementStack>>& storedStacks) {
    // Without locator information the token is placed at "0_0", which is the case for each
    // situation made with stacks.
    MadeSituation made{std::make_shared<SituationController>(_services),
                       std::make_shared<FakeSituationAnchor>(locatorInfo.value_or("0_0")),
                       std::make_shared<FakeSituationDetails>(_content, _table)};
    // The record takes a copy of the three pointers. The local one stays valid even if
    // initialising leads to another situation and the vector has to grow.
    _made.push_back(made);
    // Storage exists from the window's construction, so cards can go in before Initialise, and
    // anything that runs during it already finds them there.
    if (!storedStacks.empty())
        made.window->StoreStacks(storedStacks);
    made.controller->Initialise(command, made.token, made.window, _heart);
    return made.controller;
}

FakeTabletopManager::SituationMaker FakeSituationFactory::AsSituationMaker() {
    // The function holds a plain this, so the factory must outlive whoever keeps it. The returned
    // controller can be ignored because the record keeps it alive.
    return [this](const SituationCreationCommand& command,
                  const std::vector<std::shared_ptr<IElementStack>>& stacks) {
        CreateSituationWithStacks(command, stacks);
    };
}

const FakeSituationFactory::MadeSituation& FakeSituationFactory::Last(const std::string& verbId) const {
    // Searches from the newest entry back: after verbs "a", "b", "a", asking for "a" gives the
    // third entry, while CountFor gives 2. The returned reference points into the vector, so copy
    // it before making more situations.
    const auto found = std::find_if(_made.rbegin(), _made.rend(), [&](const MadeSituation& made) {
        return made.token->EntityId() == verbId;
    });
    if (found == _made.rend())
        throw std::runtime_error("no situation was made for verb " + verbId);
    return *found;
}

int FakeSituationFactory::CountFor(const std::string& verbId) const {
    return static_cast<int>(std::count_if(_made.begin(), _made.end(), [&](const MadeSituation& made) {
        return made.token->EntityId() == verbId;
    }));
}

} // namespace kestal::test
