/*
 * Turns an executing recipe into changes to the situation's stored cards, and into requests to the
 * tabletop manager for verbs and purges. RunEffects fixes both sets of catalysts first and then
 * runs the steps one after another, each on the stacks as the earlier steps left them. The order
 * therefore shapes the result: a card dealt from a deck already counts when an element change
 * reads an aspect total. Chances are rolled on the caller's dice, and unknown ids found in
 * cross-triggers are logged and skipped, so one bad entry does not stop the rest.
 */
#include "engine/SituationEffectExecutor.h"

#include "content/util/NumberParsing.h"
#include "engine/Dealer.h"
#include "framework/GameLog.h"

namespace kestal {
namespace {

const Context EffectContext(Context::ActionSource::SituationEffect);
const Context ChangeToContext(Context::ActionSource::ChangeTo);

// The roll has to be at or below Chance: with a Chance of 30, a roll of 30 succeeds and 31 fails.
bool Succeeds(const MorphDetails& morph, IDice& dice) {
    return morph.Chance >= dice.Rolld100(nullptr);
}

} // namespace

void SituationEffectExecutor::RunEffects(const ISituationEffectCommand& command,
                                         IElementStacksManager& stacksManager, IGameEntityStorage& storage,
                                         IDice& dice) {
    const Recipe& recipe = *command.GetRecipe();
    const AspectsDictionary recipeAspects = recipe.Aspects;
    // Taken before any step runs, so an aspect that a mutation adds below does not become a
    // catalyst in this run, and one that is removed still acts as one.
    const AspectsDictionary storedAspects = stacksManager.GetTotalAspects(true);

    RunMutationEffects(recipe, stacksManager);
    RunXTriggers(stacksManager, recipeAspects, dice);
    // A catalyst found in both sets gets a second chance here, with new rolls. Cards that the
    // first pass transformed answer with the triggers of their new element.
    RunXTriggers(stacksManager, storedAspects, dice);
    RunDeckEffects(command, stacksManager, storage);
    RunElementChanges(command, stacksManager);
    RunVerbEffects(recipe);
    RunPurges(recipe);
    // Burning comes last so that marked cards still count in aspect totals and can still spawn,
    // mutate or transform during the steps above.
    ConsumeMarkedStacks(stacksManager);
}

// Each mutation checks the cards' aspects afresh, so an earlier mutation in the recipe can give a
// card the very aspect that a later one filters on.
void SituationEffectExecutor::RunMutationEffects(const Recipe& recipe, IElementStacksManager& stacksManager) {
    for (const auto& mutation : recipe.MutationEffects)
        for (const auto& stack : stacksManager.GetStacks())
            if (stack->GetAspects(true).Contains(mutation.FilterOnAspectId))
                stack->SetMutation(mutation.MutateAspectId, mutation.MutationLevel, mutation.Additive);
}

void SituationEffectExecutor::RunXTriggers(IElementStacksManager& stacksManager,
                                           const AspectsDictionary& catalysts, IDice& dice) {
    for (const auto& stack : stacksManager.GetStacks()) {
        if (stack->Defunct())
            continue;
        // The card's mutations react first, while it is still its present element; its own
        // triggers may then turn it into another.
        RunMutationXTriggers(*stack, stacksManager, catalysts, dice);
        RunOwnXTriggers(*stack, stacksManager, catalysts, dice);
    }
}

void SituationEffectExecutor::RunMutationXTriggers(IElementStack& stack, IElementStacksManager& stacksManager,
                                                   const AspectsDictionary& catalysts, IDice& dice) {
    for (const auto& [mutationId, mutationLevel] : stack.GetCurrentMutations()) {
        const auto mutationAspect = _compendium.GetElementById(mutationId);
        if (!mutationAspect) {
            fw::GameLog::Log("Mutation aspect id doesn't exist: " + mutationId, fw::MessageLevel::Info);
            continue;
        }
        for (const auto& [catalyst, morphs] : mutationAspect->XTriggers) {
            // Only the presence of the catalyst matters here. Its level changes neither the chance
            // nor the number of rolls.
            if (!catalysts.Contains(catalyst))
                continue;
            for (const auto& morph : morphs) {
                if (!Succeeds(morph, dice))
                    continue;
                switch (morph.MorphEffect) {
                case MorphEffectType::Transform:
                    // The old mutation is cleared before the new one is added, so a morph back
                    // into the same mutation ends at the product and not at 0. A mutation at level
                    // 3 with a morph Level of 2 adds 6 to morph.Id.
                    stack.SetMutation(mutationId, 0, false);
                    stack.SetMutation(
                        morph.Id, AspectsDictionary::SaturatingMultiply(morph.Level, mutationLevel), true);
                    break;
                case MorphEffectType::Spawn:
                    // Unlike a card's own cross-triggers, a mutation's are not
                    // checked before the roll; an unknown card is still never made.
                    if (!_compendium.GetElementById(morph.Id)) {
                        fw::GameLog::Log(
                            "Tried to run an xtrigger with an element effect id that doesn't exist: " +
                                morph.Id,
                            fw::MessageLevel::Info);
                        break;
                    }
                    // For a spawn, Level is the number of cards made, and it is not multiplied by
                    // the mutation's level.
                    stacksManager.AddAndReturnStack(morph.Id, morph.Level, Source::Existing(),
                                                    ChangeToContext);
                    fw::GameLog::Log("Spawn xtrigger " + catalyst + " on mutation " + mutationId +
                                         " caused " + stack.EntityId() + " to spawn a new " + morph.Id,
                                     fw::MessageLevel::Info);
                    break;
                case MorphEffectType::Mutate:
                    // Unlike Transform, this keeps the triggering mutation and adds the plain
                    // Level, unscaled.
                    stack.SetMutation(morph.Id, morph.Level, true);
                    break;
                }
            }
        }
    }
}

void SituationEffectExecutor::RunOwnXTriggers(IElementStack& stack, IElementStacksManager& stacksManager,
                                              const AspectsDictionary& catalysts, IDice& dice) {
    // The triggers of the element the card has now, even if one of them
    // transforms it part way through.
    for (const auto& [catalyst, morphs] : stack.GetXTriggers()) {
        if (!catalysts.Contains(catalyst))
            continue;
        for (const auto& morph : morphs) {
            // Checked for every kind of effect, Mutate included, and before the roll, so an
            // unknown id uses up no roll.
            if (!_compendium.GetElementById(morph.Id)) {
                fw::GameLog::Log("Tried to run an xtrigger with an element effect id that doesn't exist: " +
                                     morph.Id,
                                 fw::MessageLevel::Info);
                continue;
            }
            if (!Succeeds(morph, dice))
                continue;
            // Copied before the switch because Populate changes the card's element, and the log
            // message needs the one it had.
            const std::string elementId = stack.EntityId();
            switch (morph.MorphEffect) {
            case MorphEffectType::Transform: {
                // A card marked for consumption stays marked as what it became.
                const bool marked = stack.MarkedForConsumption();
                // One roll decides for the whole stack, which keeps its quantity: 3 cards become 3
                // of morph.Id. Level plays no part in a transform.
                stack.Populate(morph.Id, stack.Quantity(), Source::Existing());
                stack.SetMarkedForConsumption(marked);
                fw::GameLog::Log("Transform xtrigger " + catalyst + " caused " + elementId +
                                     " to transform into " + morph.Id,
                                 fw::MessageLevel::Info);
                break;
            }
            case MorphEffectType::Spawn:
                stacksManager.AddAndReturnStack(morph.Id, morph.Level, Source::Existing(), ChangeToContext);
                fw::GameLog::Log("Spawn xtrigger " + catalyst + " caused " + elementId + " to spawn a new " +
                                     morph.Id,
                                 fw::MessageLevel::Info);
                break;
            case MorphEffectType::Mutate:
                stack.SetMutation(morph.Id, morph.Level, true);
                break;
            }
        }
    }
}

void SituationEffectExecutor::RunDeckEffects(const ISituationEffectCommand& command,
                                             IElementStacksManager& stacksManager,
                                             IGameEntityStorage& storage) {
    const auto& deckEffects = command.GetDeckEffects();
    if (deckEffects.empty())
        return;
    Dealer dealer(storage);
    for (const auto& [deckId, draws] : deckEffects) {
        // A deck for which the storage has no instance is passed over without a message, and the
        // remaining decks are still drawn.
        auto deck = storage.GetDeckInstanceById(deckId);
        if (!deck)
            continue;
        // A failed draw, seen as an empty card id, is logged and the loop goes on to the next one.
        // A count of zero or less draws nothing.
        for (int i = 0; i < draws; ++i) {
            const std::string card = dealer.Deal(*deck);
            if (card.empty())
                fw::GameLog::Log("Failed to draw card '" + card + "' from deck '" + deckId + "'",
                                 fw::MessageLevel::Error);
            else
                stacksManager.ModifyElementQuantity(card, 1, Source::Fresh(), EffectContext);
        }
    }
}

void SituationEffectExecutor::RunElementChanges(const ISituationEffectCommand& command,
                                                IElementStacksManager& stacksManager) {
    for (const auto& [elementId, value] : command.GetElementChanges()) {
        const std::optional<int> count = ParseIntAllowingBlanks(value);
        // A value that does not parse as a number is used as an aspect id, and the stored cards'
        // total of that aspect becomes the quantity. The total is read anew for each change: if an
        // earlier change raises it from 2 to 5, this one uses 5.
        const int quantity = count ? *count : stacksManager.GetTotalAspects(true).AspectValue(value);
        stacksManager.ModifyElementQuantity(elementId, quantity, Source::Fresh(), EffectContext);
    }
}

// All halts are requested before any deletion, so a verb named in both lists is halted first.
void SituationEffectExecutor::RunVerbEffects(const Recipe& recipe) {
    for (const auto& [verbId, count] : recipe.HaltVerb)
        _ttm.HaltVerb(verbId, count);
    for (const auto& [verbId, count] : recipe.DeleteVerb)
        _ttm.DeleteVerb(verbId, count);
}

void SituationEffectExecutor::RunPurges(const Recipe& recipe) {
    for (const auto& [elementId, count] : recipe.Purge)
        _ttm.PurgeElement(elementId, count);
}

void SituationEffectExecutor::ConsumeMarkedStacks(IElementStacksManager& stacksManager) {
    for (const auto& stack : stacksManager.GetStacks())
        if (stack->MarkedForConsumption())
            stack->Retire(CardVFX::CardBurn);
}

} // namespace kestal
