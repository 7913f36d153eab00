/*
 * Puts the parsed content of a save back into live objects: the character and decks go into the
 * entity storage, cards and situations onto the table. A full load reads the map into a SavedGame
 * first and then applies it in a fixed order: character, content levers, table cards, situations,
 * decks. That order matters because later steps use what earlier ones set, such as levers taken
 * from the restored past. Cards of tables, slots and situations pass one element check before they
 * are rebuilt, and a lost recipe or slot has its own fallback. The between-runs state takes a
 * separate path straight from the raw map and touches neither table nor storage.
 */
#include "saves/GameDataImporter.h"

#include "content/compendium/ICompendium.h"
#include "content/model/CreatedVerb.h"
#include "content/services/Registry.h"
#include "content/services/SaveConstants.h"
#include "engine/Character.h"
#include "engine/DeckInstance.h"
#include "engine/ElementStacksManager.h"
#include "engine/SituationController.h"
#include "engine/SituationCreationCommand.h"
#include "engine/TokenReplacer.h"
#include "framework/GameLog.h"
#include "saves/CrossSceneState.h"
#include "saves/SaveValues.h"
#include "saves/SavedGameReader.h"
#include "saves/StackRestoring.h"
#include "seams/ISituationFactory.h"
#include "seams/ITokenContainer.h"
#include "seams/Notification.h"

#include <algorithm>

namespace kestal {

namespace {

// Goes with each AcceptStack call below, so the receiver can tell a restored card from one moved
// during play.
const Context Loading(Context::ActionSource::Loading);

// These are the states that need a recipe to go on. ImportSituation turns such a situation into a
// complete one when its recipe is missing; in other states a null recipe is let through.
bool IsRunning(SituationState state) {
    return state == SituationState::FreshlyStarted || state == SituationState::Ongoing ||
           state == SituationState::RequiringExecution;
}

// The location of a card without its unique id: the slot's path.
std::string ContainerPart(const std::string& location) {
    // Searching from the end cuts off just the last part. With "/" standing for the separator,
    // "a/b/id" gives "a/b", while a plain "id" has no separator and comes back whole.
    const std::size_t separator = location.rfind(SaveConstants::SEPARATOR);
    return separator == std::string::npos ? location : location.substr(0, separator);
}

// Clearing the source matters as much as the move: ImportSituation later walks the same lists, and
// a card left in both would be restored twice.
void Append(std::vector<ElementStackSpecification>& to, std::vector<ElementStackSpecification>& from) {
    std::ranges::move(from, std::back_inserter(to));
    from.clear();
}

} // namespace

GameDataImporter::GameDataImporter(std::shared_ptr<ICompendium> compendium)
    : _compendium(std::move(compendium)) {}

void GameDataImporter::ImportSavedGameToState(ITokenContainer& tabletop, IGameEntityStorage& storage,
                                              const JsonMap& htSave) {
    // Read runs to its end as an argument, before the called method starts. If it throws, neither
    // the table nor the storage has been touched.
    ImportCheckedGameToState(tabletop, storage, htSave, SavedGameReader::Read(htSave));
}

void GameDataImporter::ImportCheckedGameToState(ITokenContainer& tabletop, IGameEntityStorage& storage,
                                                const JsonMap&, SavedGame game) {
    // The factory is looked up just when there is a situation to make, so a save without any loads
    // even if none is registered. The dereference in the loop below is covered by the same
    // condition.
    std::shared_ptr<ISituationFactory> factory =
        game.Situations.empty() ? nullptr : Registry().Retrieve<ISituationFactory>();

    // Must come before SupplyLevers, which takes its facts from this storage; otherwise the texts
    // would show the levers of whatever was there before.
    ImportCharacter(game.Character, storage);
    // Content texts name the past's facts, and cards made below show them.
    _compendium->SupplyLevers(storage, TokenReplacer(storage, *_compendium));
    ImportTableStacks(game.TableStacks, tabletop);
    for (SavedSituation& situation : game.Situations)
        ImportSituation(std::move(situation), tabletop, *factory);
    ImportDecks(game.Decks, storage);
}

// An absent name or profession leaves the storage's own value in place. The defunct character is
// made last because it is built from the storage, which must hold the restored legacy and levers
// by then.
void GameDataImporter::ImportCharacter(const SavedCharacter& saved, IGameEntityStorage& storage) const {
    if (saved.Name)
        storage.SetName(*saved.Name);
    if (saved.Profession)
        storage.SetProfession(*saved.Profession);
    storage.SetActiveLegacy(ActiveLegacy(saved.ActiveLegacyId));
    // Cleared before the saved counts are added, so that executions already in the storage do not
    // mix with those of the loaded run.
    storage.ClearExecutions();
    for (const auto& [recipeId, count] : saved.Executions)
        storage.AddExecutionsToHistory(recipeId, count);
    for (const auto& [id, value] : saved.PastLevers)
        storage.SetOrOverwritePastLegacyEventRecord(id, value);
    for (const auto& [id, value] : saved.FutureLevers)
        storage.SetFutureLegacyEventRecord(id, value);
    // Restarting this loaded run starts again from the same past.
    CrossSceneState::SetDefunctCharacter(Character::MakeDefunctCharacter(storage));
}

// With legacies a and b in the content, a saved "b" gives b, a saved "gone" gives a with a
// warning, and an empty id gives a silently. The result is null when the content has no legacies.
std::shared_ptr<Legacy> GameDataImporter::ActiveLegacy(const std::string& savedId) const {
    if (!savedId.empty())
        if (std::shared_ptr<Legacy> legacy = _compendium->GetLegacyById(savedId))
            return legacy;
    const std::vector<std::shared_ptr<Legacy>> legacies = _compendium->GetAllLegacies();
    std::shared_ptr<Legacy> first = legacies.empty() ? nullptr : legacies.front();
    // An empty id means that nothing was lost, so it is not worth a warning.
    if (!savedId.empty())
        fw::GameLog::Log("The saved active legacy '" + savedId +
                             "' is gone from the content; the run goes on as " +
                             (first ? "'" + first->Id + "'" : "no legacy"),
                         fw::MessageLevel::Warning);
    return first;
}

void GameDataImporter::ImportTableStacks(const std::vector<ElementStackSpecification>& stacks,
                                         ITokenContainer& tabletop) const {
    // A table card is handed its saved location when rebuilt, whereas slot and output cards get an
    // empty one, because their slot or situation takes them in.
    for (const ElementStackSpecification& stack : stacks)
        if (IsRestorable(stack))
            tabletop.GetElementStacksManager().AcceptStack(
                RestoreExistingStack(tabletop, stack, stack.LocationInfo), Loading);
}

// Takes its own copy of the saved situation, because the fallback for a missing recipe changes the
// state and moves cards between the lists before they are used.
void GameDataImporter::ImportSituation(SavedSituation saved, ITokenContainer& tabletop,
                                       ISituationFactory& factory) const {
    // Null both when the save names no recipe and when the content lacks it; the state decides
    // below whether that matters.
    std::shared_ptr<Recipe> recipe = RecipeOrNull(saved.RecipeId);
    std::shared_ptr<IVerb> verb = _compendium->GetVerbById(saved.VerbId);
    if (!verb && !recipe)
        verb = std::make_shared<CreatedVerb>(saved.VerbId, "", "");
    if (IsRunning(saved.State) && !recipe) {
        // A running situation cannot go on without its recipe; it finishes
        // at once and hands back every card it held.
        fw::GameLog::Log("The saved situation " + saved.VerbId +
                             " runs a recipe the content no longer has ('" + saved.RecipeId.value_or("") +
                             "'); it is restored complete with its cards as results",
                         fw::MessageLevel::Warning);
        // Has to happen before the command is built, since the command takes the state in its
        // constructor.
        saved.State = SituationState::Complete;
        // With one output, two ongoing slot cards and three stored cards, the situation ends up
        // with six outputs, its own first. Cards in starting slots stay where they are.
        Append(saved.OutputStacks, saved.OngoingSlotStacks);
        Append(saved.OutputStacks, saved.StoredStacks);
    }

    SituationCreationCommand command(verb, recipe, saved.State);
    // These values travel in the command, so they must be set before the factory is called; window
    // and notes are set on the finished controller.
    command.TimeRemaining = saved.TimeRemaining;
    command.OverrideTitle = saved.Title;
    command.CompletionCount = saved.CompletionCount;
    std::shared_ptr<SituationController> situation = factory.CreateSituation(command, saved.Location);
    situation->IsOpen = saved.WindowOpen;
    situation->RestoreWindowPosition = saved.WindowPosition;

    for (const std::string& note : saved.Notes)
        situation->AddNote(Notification(note, note));
    ImportSlotStacks(saved.StartingSlotStacks, SaveConstants::SAVE_STARTINGSLOTELEMENTS, *situation,
                     tabletop);
    ImportSlotStacks(saved.OngoingSlotStacks, SaveConstants::SAVE_ONGOINGSLOTELEMENTS, *situation, tabletop);
    // The flag, not the list, decides: a situation saved with an empty store still gets the
    // update. The update comes once, after the last card, so it sees the whole store.
    if (saved.HasStoredStacks) {
        for (const ElementStackSpecification& stack : saved.StoredStacks)
            if (IsRestorable(stack))
                situation->ReprovisionStoredElementStack(stack, Source::Existing(), stack.LocationInfo);
        situation->OngoingSlotsOrStorageUpdated();
    }
    ElementStacks results;
    // A result still face down is one the player has not seen: fresh, so
    // the results lay it face down again.
    for (const ElementStackSpecification& stack : saved.OutputStacks)
        if (IsRestorable(stack))
            results.push_back(RestoreExistingStack(
                tabletop, stack, "",
                saved.FaceDownOutputs.contains(stack.LocationInfo) ? Source::Fresh() : Source::Existing()));
    // Called even when the list is empty, and with the whole list at once instead of card by card.
    situation->SetOutput(results);
}

void GameDataImporter::ImportSlotStacks(const std::vector<ElementStackSpecification>& stacks,
                                        const std::string& slotType, SituationController& situation,
                                        ITokenContainer& tabletop) const {
    for (const ElementStackSpecification& stack : stacks) {
        // Checked before the card is made, so an unknown element leaves no half-placed card
        // behind.
        if (!IsRestorable(stack))
            continue;
        std::shared_ptr<IElementStack> card = RestoreExistingStack(tabletop, stack, "");
        // The saved location ends in the card's own id, which no slot path contains, so it is cut
        // off before the lookup.
        if (std::shared_ptr<IRecipeSlot> slot =
                situation.GetSlotBySaveLocationInfoPath(ContainerPart(stack.LocationInfo), slotType)) {
            slot->AcceptStack(card, Loading);
            continue;
        }
        fw::GameLog::Log("The saved slot of card " + stack.ElementId + " (" + stack.LocationInfo +
                             ") is gone; the card goes to the table",
                         fw::MessageLevel::Warning);
        tabletop.GetElementStacksManager().AcceptStack(card, Loading);
    }
}

void GameDataImporter::ImportDecks(const std::vector<SavedDeck>& decks, IGameEntityStorage& storage) const {
    // A reference into the storage: decks pushed here are in the game at once, with no later
    // hand-over.
    std::vector<std::shared_ptr<IDeckInstance>>& instances = storage.DeckInstances();
    for (const SavedDeck& saved : decks) {
        std::shared_ptr<IDeckSpec> spec = _compendium->GetDeckSpecById(saved.Id);
        if (!spec) {
            fw::GameLog::Log("no deckspec found for saved deckinstance " + saved.Id, fw::MessageLevel::Info);
            continue;
        }
        auto deck = std::make_shared<DeckInstance>(spec);
        for (const std::string& card : saved.EliminatedCards)
            deck->TryAddToEliminatedCardsList(card);
        // Cards go in bottom first to keep the dealing order. A dropped card just closes the gap:
        // "a", "gone", "deck:x" becomes "a", "deck:x".
        for (const std::string& card : saved.CardsBottomToTop) {
            // A card reference to another deck is not an element but is dealt.
            if (card.starts_with("deck:") || _compendium->IsKnownElement(card))
                deck->Add(card);
            else
                fw::GameLog::Log("Dropped card '" + card + "' from saved deck " + saved.Id +
                                     ": the content has no such element",
                                 fw::MessageLevel::Warning);
        }
        instances.push_back(std::move(deck));
    }
    // Decks added to the content since the save start full.
    for (const std::shared_ptr<IDeckSpec>& spec : _compendium->GetAllDeckSpecs()) {
        // A saved deck that has run empty still counts as present, so it is not refilled here.
        const bool present =
            std::ranges::any_of(instances, [&](const auto& deck) { return deck->Id() == spec->Id(); });
        if (present)
            continue;
        auto deck = std::make_shared<DeckInstance>(spec);
        // Saved decks do not get this call, because their cards come from the save.
        deck->Reset();
        instances.push_back(std::move(deck));
    }
}

SavedCrossSceneState GameDataImporter::ImportCrossSceneState(const JsonMap& htSave) {
    using namespace SaveValues;
    SavedCrossSceneState state;
    if (const std::optional<std::string> ending = StringOf(htSave, SaveConstants::SAVE_CURRENTENDING))
        state.CurrentEnding = _compendium->GetEndingById(*ending);
    if (const JsonMap* legacies = MapOf(htSave, SaveConstants::SAVE_AVAILABLELEGACIES)) {
        // The ids are the keys of the map and the values are ignored. An id the content does not
        // know is skipped.
        for (const auto& [legacyId, _] : *legacies)
            if (std::shared_ptr<Legacy> legacy = _compendium->GetLegacyById(legacyId))
                state.AvailableLegacies.push_back(std::move(legacy));
    } else {
        fw::GameLog::Log(std::string("The between-runs state has no ") +
                             SaveConstants::SAVE_AVAILABLELEGACIES + "; no legacy is on offer",
                         fw::MessageLevel::Warning);
    }
    const JsonMap* defunct = MapOf(htSave, SaveConstants::SAVE_DEFUNCT_CHARACTER_DETAILS);
    // Without these details the ending and the legacies are still returned, with no defunct
    // character set.
    if (!defunct)
        return state;
    const std::vector<std::shared_ptr<Legacy>> all = _compendium->GetAllLegacies();
    // Takes the content's first legacy, or null when there is none; just the future levers are
    // read from the save.
    state.DefunctCharacter = std::make_shared<Character>(all.empty() ? nullptr : all.front());
    if (const JsonMap* futureLevers = MapOf(*defunct, SaveConstants::SAVE_FUTURE_LEVERS))
        for (const auto& [key, value] : *futureLevers)
            if (const std::string* text = value.AsString())
                state.DefunctCharacter->SetFutureLegacyEventRecord(RecordIdOf(key), *text);
    return state;
}

std::shared_ptr<Recipe> GameDataImporter::RecipeOrNull(const std::optional<std::string>& recipeId) const {
    if (!recipeId)
        return nullptr;
    // The lookup reports an unknown id by throwing. Turning that into null gives callers one test
    // for "no recipe", whatever the cause.
    try {
        return _compendium->GetRecipeById(recipeId);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The loops that rebuild cards ask this first. ImportDecks asks the compendium itself, since it
// also accepts "deck:" references and names the deck in its log line.
bool GameDataImporter::IsRestorable(const ElementStackSpecification& stack) const {
    if (_compendium->IsKnownElement(stack.ElementId))
        return true;
    fw::GameLog::Log("Skipped saved card '" + stack.ElementId + "' at " + stack.LocationInfo +
                         ": the content has no such element",
                     fw::MessageLevel::Warning);
    return false;
}

} // namespace kestal
