#pragma once

#include "framework/gfx/Vec2.h"
#include "tabletop/containers/AbstractTokenContainer.h"
#include "tests/support/FakeSituationDetails.h"

#include <memory>
#include <string>

namespace kestal {

namespace fw {
class GameObject;
} // namespace fw

class OngoingSlotManager;
class StartingSlotsManager;

namespace test {

// Where a test window keeps the cards a running recipe holds: out of
// sight, as the window's own storage is.
class HiddenStorage : public AbstractTokenContainer {
public:
    void Initialise() override { CreateStacksManager(ElementStacksManager::STORAGE); }
    std::string GetSaveLocationInfoForDraggable(DraggableToken&) override { return "slot_storage"; }
};

// A situation window for slot tests, until the real one hosts the slots: a
// panel named "Window_<verb>" on an interface canvas with the starting
// slots' grid and the running recipe's area built by the slots' template,
// and a hidden storage. It does with its slot managers what the window does
// with them (builds them as the controller initialises it, lays the grid out
// as it shows, lights the slots while a card is dragged, stores the starting
// cards and then drops the empty parents' child slots, switches to the
// running area as a recipe begins); the rest is the rules' fake window.
class SlotsWindowDouble : public FakeSituationDetails {
public:
    // The slots take the real window's width and a little less than two
    // rows' height.
    static constexpr float Width = 680.0f;
    static constexpr float Height = 540.0f;
    static constexpr float SlotsWidth = 640.0f;
    static constexpr float SlotsHeight = 440.0f;

    SlotsWindowDouble(std::shared_ptr<const ICompendium> compendium, fw::GameObject& canvas,
                      fw::Vec2 position);

    void Initialise(std::shared_ptr<IVerb> verb, SituationController& controller, Heart& heart) override;
    void Show(TablePosition3 targetPosition) override;
    void Hide(bool instant) override;
    AspectsDictionary GetAspectsFromAllSlottedElements(bool showElementAspects = true) const override;
    std::shared_ptr<IRecipeSlot>
    GetStartingSlotBySaveLocationInfoPath(const std::string& path) const override;
    void SetUnstarted() override;
    void SetOngoing(const Recipe& recipe) override;
    ElementStacks GetStartingStacks() const override;
    ElementStacks GetOngoingStacks() const override;
    ElementStacks GetStoredStacks() const override;
    void StoreStacks(const ElementStacks& stacks) override;
    void DisplayStoredElements() override;
    IElementStacksManager& GetStorageStacksManager() override;
    void SetSlotConsumptions() override;
    RecipeSlots GetStartingSlots() const override;
    RecipeSlots GetOngoingSlots() const override;
    std::shared_ptr<IRecipeSlot> GetUnfilledGreedySlot() const override;
    std::shared_ptr<IRecipeSlot> GetOngoingSlotBySaveLocationInfoPath(const std::string& path) const override;
    void ShowDestinationsForStack(const IElementStack& stack, bool show) override;
    void DisplayTimeRemaining(float duration, float timeRemaining, EndingFlavour flavour) override;
    void SetWindowSize(bool wideWindow) override { wide = wideWindow; }

    fw::GameObject& Panel() const { return *_panel; }
    StartingSlotsManager& Starting() const { return *_starting; }
    OngoingSlotManager& Ongoing() const { return *_ongoing; }

    bool wide = false;

private:
    fw::GameObject* _panel = nullptr;
    StartingSlotsManager* _starting = nullptr;
    OngoingSlotManager* _ongoing = nullptr;
    HiddenStorage* _storage = nullptr;
    Heart* _heart = nullptr;
};

} // namespace test
} // namespace kestal
