#pragma once

#include "saves/IGameDataImporter.h"
#include "saves/SavedGame.h"

#include <memory>

namespace kestal {

class ICompendium;
class ISituationFactory;
class Recipe;
class SituationController;

// Rebuilds a game from the parsed maps of a save, on the current content.
// The whole save is read and checked first (SavedGameReader), so a save
// that cannot be loaded fails before the table changes. Content that has
// gone since the save was made is passed over with a log line, and nothing
// else is lost: a card of a vanished element, a deck card that no longer
// exists, a running situation whose recipe is gone (it comes back complete,
// holding its cards as results), a slot card whose slot is gone (it goes to
// the table).
class GameDataImporter : public IGameDataImporter {
public:
    explicit GameDataImporter(std::shared_ptr<ICompendium> compendium);

    // Situations are made through the registered ISituationFactory.
    void ImportSavedGameToState(ITokenContainer& tabletop, IGameEntityStorage& storage,
                                const JsonMap& htSave) override;
    void ImportCheckedGameToState(ITokenContainer& tabletop, IGameEntityStorage& storage,
                                  const JsonMap& htSave, SavedGame game) override;
    SavedCrossSceneState ImportCrossSceneState(const JsonMap& htSave) override;

private:
    void ImportCharacter(const SavedCharacter& saved, IGameEntityStorage& storage) const;
    // The saved legacy, or the content's first when the save names none or
    // one the content no longer has (logged).
    std::shared_ptr<Legacy> ActiveLegacy(const std::string& savedId) const;
    void ImportTableStacks(const std::vector<ElementStackSpecification>& stacks,
                           ITokenContainer& tabletop) const;
    void ImportSituation(SavedSituation saved, ITokenContainer& tabletop, ISituationFactory& factory) const;
    void ImportSlotStacks(const std::vector<ElementStackSpecification>& stacks, const std::string& slotType,
                          SituationController& situation, ITokenContainer& tabletop) const;
    void ImportDecks(const std::vector<SavedDeck>& decks, IGameEntityStorage& storage) const;
    std::shared_ptr<Recipe> RecipeOrNull(const std::optional<std::string>& recipeId) const;
    // Logs and refuses a saved card whose element the content no longer has.
    bool IsRestorable(const ElementStackSpecification& stack) const;

    std::shared_ptr<ICompendium> _compendium;
};

} // namespace kestal
