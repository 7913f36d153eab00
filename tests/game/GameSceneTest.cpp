/*
 * Loads the game scene on a small content of its own and gives scene tests the means to play it:
 * passing time, waiting for saves, and reading cards, toasts and the save file. The constructor
 * only fills the content and registers the scene. The table exists once Start has built the
 * compendium and Reload has loaded the scene, so a test can change content or stored settings
 * before Start. Situations come from a fake factory, through which tests look them up by verb.
 */
#include "tests/game/GameSceneTest.h"

#include "content/language/LanguageTable.h"
#include "content/services/Registry.h"
#include "engine/SituationController.h"
#include "engine/SituationCreationCommand.h"
#include "framework/Files.h"
#include "framework/GameObject.h"
#include "framework/SceneNumber.h"
#include "framework/Scenes.h"
#include "framework/Time.h"
#include "game/GameSceneTemplate.h"
#include "game/TabletopManager.h"
#include "saves/GameSaveManager.h"
#include "situations/notifier/NotificationWindow.h"
#include "situations/notifier/Notifier.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/support/GameSceneSetUp.h"
#include "tests/support/TableOptionsStandIn.h"

namespace kestal::test {

GameSceneTest::GameSceneTest() {
    GameSceneSetUp::Prepare(folder.Path(), sounds);

    content.AddAspect("heat");
    content.AddElement("ash", {{"heat", 1}});
    content.AddElement("ember");
    content.AddElement("coin");
    content.AddElement("dropzone");
    content.AddVerb("work");
    content.AddVerb("hoard");
    content.AddVerb("workshop");
    auto pocket = std::make_shared<SlotSpecification>("pocket");
    pocket->Required = {{"heat", 1}};
    pocket->Greedy = true;
    Recipe& hoard = content.AddRecipe("hoard_long", "hoard");
    // Long enough that the recipe is still running when a test looks at it.
    hoard.Warmup = 1000;
    hoard.SlotSpecifications.push_back(pocket);
    Recipe& work = content.AddRecipe("work_long", "work");
    work.Warmup = 1000;
    work.Craftable = true;
    content.AddDeck("omens", {"coin", "ash"});
    Legacy& wanderer = content.AddLegacy("wanderer", "", true);
    wanderer.Label = "The Wanderer";
    wanderer.StartDescription = "Ash on the road.";
    wanderer.StartingVerbId = "work";
    wanderer.Effects = {{"ash", 2}, {"ember", 1}};
    content.AddEnding("fin").Anim = "DramaticLightCool";

    // The lambda runs when the scene is built, after Start has set the compendium, so it captures
    // this and reads the member then. It also replaces the factory, so counts of made situations
    // begin again with each load.
    GameSceneTemplate::RegisterScene(
        [this](const TableServices& services, Heart& heart) {
            situations = std::make_shared<FakeSituationFactory>(compendium, services, heart, nullptr);
            return situations;
        },
        {TableOptionsStandIn::Join});
}

GameSceneTest::~GameSceneTest() {
    situations.reset();
}

TabletopManager& GameSceneTest::Start() {
    compendium = content.Build();
    if (registerContent)
        Registry().Register<ICompendium>(compendium);
    return Reload();
}

TabletopManager& GameSceneTest::Reload() {
    fw::Scenes::Load(static_cast<int>(fw::SceneNumber::GameScene));
    driver.Frames(2);
    return Manager();
}

TabletopManager& GameSceneTest::Manager() const {
    return GameSceneSetUp::Manager(driver);
}

void GameSceneTest::Advance(double seconds) {
    // The longest frame the clock lets pass in one; only the last is drawn.
    constexpr double step = fw::Time::MaxDelta;
    // The cast rounds down, so the full steps never overshoot. With a step of 0.1, for example,
    // 0.75 seconds would be seven full frames and one of 0.05.
    const int whole = static_cast<int>(seconds / step);
    if (whole > 0)
        driver.Frames(whole, step);
    // A leftover below 1e-9 is only floating-point error and must not cost an extra frame.
    if (const double rest = seconds - whole * step; rest > 1e-9)
        driver.Frames(1, rest);
}

void GameSceneTest::FinishSaves() {
    GameSceneSetUp::FinishSaves(driver);
}

std::vector<std::string> GameSceneTest::ToastTitles() const {
    std::vector<std::string> titles;
    Notifier* notifier = Manager().notifier.Get();
    // A scene without a notifier or holder gives an empty list, so tests can ask at any time after
    // loading.
    if (!notifier || !notifier->notificationHolder)
        return titles;
    for (const auto& child : notifier->notificationHolder->Children())
        if (auto* toast = child->Get<NotificationWindow>(); toast && !child->IsGone())
            titles.push_back(toast->Title());
    return titles;
}

// Looks only at stacks lying on the table, not at those held by a situation. The pointers do not
// own the cards, so fetch them again after a Reload.
std::vector<ElementStackToken*> GameSceneTest::Cards(const std::string& elementId) const {
    std::vector<ElementStackToken*> cards;
    for (const auto& stack : Manager().tabletop->GetElementStacksManager().GetStacks())
        if (auto* card = dynamic_cast<ElementStackToken*>(stack.get()); card && card->EntityId() == elementId)
            cards.push_back(card);
    return cards;
}

// Adds up the stacks, so one stack of two and two single cards both give 2, and an element not on
// the table gives 0.
int GameSceneTest::Quantity(const std::string& elementId) const {
    int total = 0;
    for (ElementStackToken* card : Cards(elementId))
        total += card->Quantity();
    return total;
}

std::optional<std::string> GameSceneTest::SaveText() const {
    return fw::ReadAllText(GameSaveManager::GetGameSaveLocation(0));
}

void GameSceneTest::WriteSave(const std::string& text) const {
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(fw::WriteFileAtomically(GameSaveManager::GetGameSaveLocation(0), text));
}

const FakeSituationFactory::MadeSituation& GameSceneTest::Situation(const std::string& verbId) const {
    return situations->Last(verbId);
}

// The recipe must exist and name its verb, as both are dereferenced unchecked. The new situation
// is the last one in the factory's list.
FakeSituationFactory::MadeSituation GameSceneTest::StartRecipe(const std::string& recipeId) {
    auto recipe = compendium->GetRecipeById(recipeId);
    situations->CreateSituation(SituationCreationCommand(compendium->GetVerbById(*recipe->ActionId), recipe,
                                                         SituationState::FreshlyStarted),
                                std::nullopt);
    return situations->Made().back();
}

} // namespace kestal::test
