/*
 * Carries out the console's commands on the live game, reaching the compendium, situations,
 * character and tabletop through the shared table services, the clock through the heart and the
 * card table through the host. Commands that take an id look it up first and log a message when
 * nothing fits. Card changes carry the debug context as their source. The content reload is the
 * one command with stages: import into a separate compendium, judge the messages, swap the tables,
 * then complete the character's decks.
 */
#include "devtools/console/DebugCommands.h"

#include "content/compendium/Compendium.h"
#include "content/import/ContentImporter.h"
#include "devtools/console/IDebugConsoleHost.h"
#include "engine/Character.h"
#include "engine/DeckInstance.h"
#include "engine/ElementStacksManager.h"
#include "engine/Heart.h"
#include "engine/SituationController.h"
#include "engine/SituationEffectCommand.h"
#include "engine/SituationsCatalogue.h"
#include "framework/GameLog.h"
#include "framework/Random.h"
#include "seams/ITabletopManager.h"
#include "seams/ITokenContainer.h"

#include <algorithm>
#include <stdexcept>

namespace kestal {

namespace {

const Context DebugContext{Context::ActionSource::Debug};

// Warnings still let content in; anything graver keeps it out.
constexpr int HighestAcceptedLevel = 1;

// Text of nothing but blanks gives an empty string. Otherwise both searches succeed, and the
// length counts both ends: in two spaces, "abc" and a newline, first is 2 and last is 4, so 4 - 2
// + 1 = 3 characters are kept.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The id is fetched through idOf because some entries offer it as a method and others as a field.
template <typename Entry, typename IdOf>
OrderedMap<std::shared_ptr<Entry>> TableOf(const std::vector<std::shared_ptr<Entry>>& entries, IdOf idOf) {
    OrderedMap<std::shared_ptr<Entry>> table;
    for (const auto& entry : entries)
        table.Set(idOf(*entry), entry);
    return table;
}

// Every table of the fresh content into the live compendium. Only handles
// change hands, so nothing here can leave the live content half replaced
// the way a second import into it could.
void SwapInTables(ICompendium& live, const ICompendium& fresh) {
    // Elements and recipes already come in the form their update takes; the other four kinds come
    // as lists and are keyed by id first. The import messages move too, so that they describe the
    // tables now in place.
    live.UpdateElements(fresh.GetAllElementsAsDictionary());
    live.UpdateRecipes(fresh.GetAllRecipesAsList());
    live.UpdateVerbs(TableOf(fresh.GetAllVerbs(), [](const IVerb& verb) { return verb.Id(); }));
    live.UpdateLegacies(TableOf(fresh.GetAllLegacies(), [](const Legacy& legacy) { return legacy.Id; }));
    live.UpdateEndings(TableOf(fresh.GetAllEndings(), [](const Ending& ending) { return ending.Id; }));
    live.UpdateDeckSpecs(TableOf(fresh.GetAllDeckSpecs(), [](const IDeckSpec& deck) { return deck.Id(); }));
    live.SetImportMessages(fresh.ImportMessages());
}

fw::MessageLevel LogLevelOf(const ContentImportMessage& message) {
    // Levels above 2 are logged as 2, so a message of level 3 still gets a valid log level. The
    // cast relies on both scales using the same numbers up to there.
    return static_cast<fw::MessageLevel>(std::min(message.MessageLevel, 2));
}

} // namespace

DebugCommands::DebugCommands(const TableServices& services, Heart& heart, IDebugConsoleHost& host)
    : _services(services), _heart(heart), _host(host) {}

std::vector<std::string> DebugCommands::CompletionsFor(const std::string& prefix) const {
    std::vector<std::string> ids;
    // Every id starts with an empty prefix, so without this check an empty input would list the
    // whole content.
    if (prefix.empty())
        return ids;
    for (const auto& [id, element] : _services.compendium->GetAllElementsAsDictionary())
        if (id.starts_with(prefix))
            ids.push_back(id);
    for (const auto& recipe : _services.compendium->GetAllRecipesAsList())
        if (recipe->Id.starts_with(prefix))
            ids.push_back(recipe->Id);
    // Sorting mixes elements and recipes into one order. Duplicates stay: an id used by both an
    // element and a recipe is listed twice.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void DebugCommands::AddCard(const std::string& elementId) {
    const std::shared_ptr<Element> element = _services.compendium->GetElementById(elementId);
    if (!element) {
        fw::GameLog::Log("No Element with ID " + elementId + " found!", fw::MessageLevel::Warning);
        return;
    }
    ElementStacksManager& table = _host.Table().GetElementStacksManager();
    // Stacks with mutations are left out, so a plain card is never added to a changed one. This is
    // a function because the list is needed twice, before and after a card is created.
    auto unmutatedOfElement = [&] {
        ElementStackList stacks;
        for (const auto& stack : table.GetStacks())
            if (stack->EntityId() == element->Id && stack->GetCurrentMutations().empty())
                stacks.push_back(stack);
        return stacks;
    };
    const ElementStackList existing = unmutatedOfElement();
    // A unique element always takes the path below, even with a stack on the table, so its stack
    // is never grown here.
    if (!element->Unique && !existing.empty()) {
        existing.front()->ModifyQuantity(1, DebugContext);
        return;
    }
    // The stacks are listed again after the increase, because the earlier list cannot hold a stack
    // created by it.
    table.IncreaseElement(element->Id, 1, Source::Fresh(), DebugContext);
    for (const auto& stack : unmutatedOfElement())
        _host.ArrangeOnTable(*stack);
}

void DebugCommands::RemoveItem(const std::string& itemId) {
    for (const auto& situation : _services.situations->GetRegisteredSituations()) {
        // Situations are tried before elements. A match ends the command even when the situation
        // is busy or holds results and so stays, which keeps its id from being tried as an element
        // as well.
        if (situation->GetTokenId() != itemId)
            continue;
        if (situation->GetNumOutputCards() == 0 && !situation->IsOngoing())
            situation->Retire();
        return;
    }
    _host.Table().GetElementStacksManager().ModifyElementQuantity(itemId, -1, Source::Existing(),
                                                                  DebugContext);
}

void DebugCommands::BeginSituation(const std::string& recipeId) {
    const std::string id = Trimmed(recipeId);
    std::shared_ptr<Recipe> recipe;
    // A look-up that throws a runtime error leaves the recipe null, so both ways of not finding it
    // end in the same log message.
    try {
        recipe = _services.compendium->GetRecipeById(id);
    } catch (const std::runtime_error&) {
    }
    if (!recipe) {
        fw::GameLog::Log("couldn't find this recipe: " + recipeId, fw::MessageLevel::Info);
        return;
    }
    // This command only serves to ask the compendium for the recipe's verb, which is created if
    // need be. The creation command then takes verb and recipe to the tabletop.
    const SituationEffectCommand forRecipe(recipe, true, std::nullopt);
    const SituationCreationCommand command(_services.compendium->GetOrCreateVerbForCommand(forRecipe), recipe,
                                           SituationState::FreshlyStarted);
    _services.tabletop->BeginNewSituation(command, {});
}

void DebugCommands::FastForward() {
    _heart.AdvanceTime(FastForwardSeconds);
}

std::optional<fw::Task> DebugCommands::EndGame(const std::string& endingId) {
    const auto situations = _services.situations->GetRegisteredSituations();
    if (situations.empty()) {
        fw::GameLog::Log("No situation on the table to end the game with", fw::MessageLevel::Warning);
        return std::nullopt;
    }
    const std::shared_ptr<Ending> ending = _services.compendium->GetEndingById(endingId);
    ending->Anim = EndingAnimation;
    // The empty list was turned away above, so this is at least 0; with three situations it is 2,
    // the highest index.
    const int last = static_cast<int>(situations.size()) - 1;
    SituationController& endingSituation = *situations[static_cast<std::size_t>(fw::Random::Range(0, last))];
    // The task is only handed back here, and the caller has to start it for the ending to play.
    return _services.tabletop->EndGame(ending, endingSituation);
}

bool DebugCommands::UpdateCompendiumContent() {
    Compendium fresh;
    ContentImporter importer;
    const std::vector<ContentImportMessage> messages = importer.PopulateCompendium(fresh);
    // One message of level 2 or more rejects the whole import, while any number of level 1 or
    // lower lets it through.
    const bool problems =
        std::any_of(messages.begin(), messages.end(), [](const ContentImportMessage& message) {
            return message.MessageLevel > HighestAcceptedLevel;
        });
    if (problems) {
        fw::GameLog::Log("Problems with content import: ", fw::MessageLevel::Error);
        // A rejected import logs only the messages that caused the rejection; an accepted one logs
        // them all.
        for (const ContentImportMessage& message : messages)
            if (message.MessageLevel > HighestAcceptedLevel)
                fw::GameLog::Log(message.Description, LogLevelOf(message));
        return false;
    }
    for (const ContentImportMessage& message : messages)
        fw::GameLog::Log(message.Description, LogLevelOf(message));
    // The swap has to come before the decks are completed, because the loop below reads the deck
    // specs from the live compendium and must see the new ones.
    SwapInTables(*_services.compendium, fresh);
    Character& character = *_services.character;
    std::vector<std::shared_ptr<IDeckInstance>> decks = character.DeckInstances();
    for (const auto& spec : _services.compendium->GetAllDeckSpecs()) {
        // A deck the character already has keeps its instance and its current cards, even if its
        // spec was replaced. With specs a and b and a character holding only a, the list ends as
        // the old a followed by a new b.
        if (character.GetDeckInstanceById(spec->Id()))
            continue;
        auto deck = std::make_shared<DeckInstance>(spec);
        deck->Reset();
        decks.push_back(std::move(deck));
    }
    character.SetDeckInstances(std::move(decks));
    return true;
}

void DebugCommands::ResetDecks() {
    for (const auto& deck : _services.character->DeckInstances()) {
        deck->Reset();
        // The cards are listed after the reset, so the log shows what the deck holds now.
        fw::GameLog::Log("Reset " + deck->Id() + " - now contains ", fw::MessageLevel::Info);
        for (const std::string& card : deck->GetCurrentCardsAsList())
            fw::GameLog::Log(card + "\n", fw::MessageLevel::Info);
    }
}

} // namespace kestal
