#pragma once

#include "content/compendium/ICompendium.h"
#include "content/compendium/IGameEntityStorage.h"
#include "content/model/AspectsDictionary.h"
#include "content/model/ISituationEffectCommand.h"
#include "engine/IDice.h"
#include "engine/IElementStacksManager.h"
#include "seams/ITabletopManager.h"

namespace kestal {

// Applies an executing recipe's effects to the cards stored in its situation,
// always in the same order: mutations, cross-triggers catalysed by the
// recipe's aspects, then by the cards' own aspects, deck draws, element
// changes, verb halts and deletions, purges, and last the burning of cards
// marked for consumption.
class SituationEffectExecutor {
public:
    SituationEffectExecutor(ITabletopManager& ttm, const ICompendium& compendium)
        : _ttm(ttm), _compendium(compendium) {}

    // storage is the run's character (its decks); dice the game's dice.
    void RunEffects(const ISituationEffectCommand& command, IElementStacksManager& stacksManager,
                    IGameEntityStorage& storage, IDice& dice);

private:
    void RunMutationEffects(const Recipe& recipe, IElementStacksManager& stacksManager);
    void RunXTriggers(IElementStacksManager& stacksManager, const AspectsDictionary& catalysts, IDice& dice);
    void RunMutationXTriggers(IElementStack& stack, IElementStacksManager& stacksManager,
                              const AspectsDictionary& catalysts, IDice& dice);
    void RunOwnXTriggers(IElementStack& stack, IElementStacksManager& stacksManager,
                         const AspectsDictionary& catalysts, IDice& dice);
    void RunDeckEffects(const ISituationEffectCommand& command, IElementStacksManager& stacksManager,
                        IGameEntityStorage& storage);
    void RunElementChanges(const ISituationEffectCommand& command, IElementStacksManager& stacksManager);
    void RunVerbEffects(const Recipe& recipe);
    void RunPurges(const Recipe& recipe);
    static void ConsumeMarkedStacks(IElementStacksManager& stacksManager);

    ITabletopManager& _ttm;
    const ICompendium& _compendium;
};

} // namespace kestal
