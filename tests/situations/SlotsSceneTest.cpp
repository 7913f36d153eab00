/*
 * Sets up one verb's situation on a card table, with its window open, and gives tests short ways
 * to fill slots and count cards. The constructor works from the services up: the content and
 * character, then the heart, the canvas with the verb's token and the window, and last the
 * controller that joins them. A frame then runs, so a test body starts on a drawn scene. PutInSlot
 * hands a card to its slot directly, with no drag, and the destructor retires the situation before
 * its parts go.
 */
#include "tests/situations/SlotsSceneTest.h"

#include "content/services/Registry.h"
#include "engine/SituationCreationCommand.h"
#include "framework/GameObject.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasScaler.h"
#include "framework/ui/UiRect.h"
#include "situations/aspects/AspectsDisplayTemplate.h"
#include "situations/slots/RecipeSlot.h"
#include "situations/slots/SlotsTemplate.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/support/SceneBuilding.h"

namespace kestal::test {

SlotsSceneTest::SlotsSceneTest(std::shared_ptr<Compendium> content, const std::string& verbId,
                               const std::string& culture, SceneDriver::Options options)
    : driver(options), table(std::move(content), culture) {
    Registry().Register<INotifier>(notifier);
    character = std::make_shared<Character>(table.compendium->GetAllLegacies().front());
    Registry().Register<Character>(character);
    // These are plain pointers into members of the fixture, so they are taken once the character
    // exists and stay good as long as the fixture does.
    services = {table.compendium.get(), character.get(),           &dice,         table.tabletopManager.get(),
                table.situations.get(), table.stackManagers.get(), notifier.get()};
    heart = std::make_shared<Heart>(services);
    SlotsTemplate::Register();
    AspectsDisplayTemplate::Register();

    canvas = OverlayCanvas("Interface", InterfaceReference);
    canvas->Get<fw::Canvas>()->sortOrder = 10;
    verb = &VerbTokenDouble::Create(table.Table().Owner(), verbId, {-150, 200});
    window = std::make_shared<SlotsWindowDouble>(table.compendium, *canvas, WindowPosition);
    situation = std::make_shared<SituationController>(services);
    situation->Initialise(
        SituationCreationCommand(table.compendium->GetVerbById(verbId), nullptr, SituationState::Unstarted),
        verb->Shared(), window, *heart);
    situation->OpenWindow();
    driver.Frame();
}

// The body runs before the members are destroyed, so the controller retires while its window,
// token and heart are still there.
SlotsSceneTest::~SlotsSceneTest() {
    situation->Retire();
}

RecipeSlot* SlotsSceneTest::Slot(const std::string& name) const {
    fw::GameObject* object = driver.Find(name);
    return object ? object->Get<RecipeSlot>() : nullptr;
}

// The card is laid on the table first and then handed to the slot. If no slot has that name the
// test is marked failed but goes on, and the card returned is still the one on the table.
ElementStackToken& SlotsSceneTest::PutInSlot(const std::string& elementId, int quantity,
                                             const std::string& slotName) {
    ElementStackToken& card = table.Place(elementId, quantity, {-400, -200});
    RecipeSlot* slot = Slot(slotName);
    EXPECT_NE(slot, nullptr) << slotName;
    if (slot != nullptr) {
        slot->AcceptStack(card.SharedStack(), Context(Context::ActionSource::Loading));
    }
    return card;
}

// Quantities are summed, not tokens: a stack of 2 and a single card give 3, and no cards give 0.
int SlotsSceneTest::OnTable(const std::string& elementId) const {
    int quantity = 0;
    for (const ElementStackToken* card : table.CardsOnTable(elementId)) {
        quantity += card->Quantity();
    }
    return quantity;
}

} // namespace kestal::test
