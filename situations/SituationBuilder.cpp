/*
 * Assembles a situation from a controller, a token copied onto the table and a window copied into
 * the window level. The public creation methods all end in Build, which makes the token, then the
 * window, and only then initialises the controller with both. Stored stacks go into the window
 * before the controller is initialised and are displayed after it. The two levels are looked up
 * again at each use, so one that has gone raises an error instead of being used.
 */
#include "situations/SituationBuilder.h"

#include "content/compendium/ICompendium.h"
#include "content/model/Legacy.h"
#include "engine/SituationController.h"
#include "engine/SituationCreationCommand.h"
#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"
#include "seams/ISituationAnchor.h"
#include "seams/ISituationDetails.h"
#include "situations/token/SituationToken.h"
#include "situations/window/SituationWindowPositioner.h"
#include "tabletop/PrefabFactory.h"
#include "tabletop/tokens/DraggableToken.h"

#include <stdexcept>

namespace kestal {
namespace {

fw::GameObject& LevelOrThrow(const fw::Ref<fw::GameObject>& level) {
    fw::GameObject* object = level.Get();
    if (object == nullptr)
        throw std::runtime_error("The situation builder's table or window level is gone");
    return *object;
}

// The view a template made, as the rules hold it: the component that
// implements the interface, shared with the scene that owns it.
template <typename View> std::shared_ptr<View> ViewOf(fw::GameObject* made, const char* templateName) {
    View* view = made ? made->Get<View>() : nullptr;
    // The cast goes from the interface to the scene object that implements it, and gives null for
    // null. One check therefore covers a template that was not made, one that lacks the view, and
    // a view that is no scene object.
    auto* object = dynamic_cast<fw::Object*>(view);
    if (object == nullptr)
        throw std::runtime_error(std::string("The template ") + templateName + " made no view of its kind");
    // The pointer shares ownership of the object but points at the interface, so holding the view
    // keeps the whole component alive.
    return std::shared_ptr<View>(object->shared_from_this(), view);
}

} // namespace

SituationBuilder::SituationBuilder(fw::GameObject& tableLevel, fw::GameObject& windowLevel, Heart& heart,
                                   const TableServices& services)
    : _tableLevel(&tableLevel), _windowLevel(&windowLevel), _heart(heart), _services(services) {}

std::shared_ptr<SituationController>
SituationBuilder::CreateSituation(const SituationCreationCommand& command,
                                  const std::optional<std::string>& locatorInfo) {
    // Build's own shared pointer to the controller has ended by now, so this works only if another
    // owner took it during Build.
    return Build(command, locatorInfo, {}).SituationController()->shared_from_this();
}

std::shared_ptr<SituationController>
SituationBuilder::CreateSituationWithStacks(const SituationCreationCommand& command,
                                            const std::vector<std::shared_ptr<IElementStack>>& storedStacks) {
    // A named empty place rather than a temporary std::nullopt: GCC 12 at -O3
    // takes the temporary's string for uninitialised.
    static const std::optional<std::string> tableChoosesThePlace;
    return Build(command, tableChoosesThePlace, storedStacks).SituationController()->shared_from_this();
}

ISituationAnchor& SituationBuilder::CreateTokenWithAttachedControllerAndSituation(
    const SituationCreationCommand& command, const std::optional<std::string>& locatorInfo) {
    return Build(command, locatorInfo, {});
}

ISituationAnchor& SituationBuilder::Build(const SituationCreationCommand& command,
                                          const std::optional<std::string>& locatorInfo,
                                          const std::vector<std::shared_ptr<IElementStack>>& storedStacks) {
    auto controller = std::make_shared<SituationController>(_services);
    fw::GameObject& tableLevel = LevelOrThrow(_tableLevel);
    fw::GameObject* made = PrefabFactory::CreateLocally(TokenTemplate, tableLevel);
    auto token = ViewOf<ISituationAnchor>(made, TokenTemplate);
    // A missing locator is passed on as an empty string; a token that is not draggable skips this
    // step.
    if (DraggableToken* draggable = token->AsDraggableToken())
        PrefabFactory::PutOnTable(*draggable, locatorInfo.value_or(std::string()));
    // The token's motes stay where they rose on the table while the token
    // is dragged on, rather than travelling with it.
    if (auto* verb = made->Get<SituationToken>())
        verb->SetParticleSimulationSpace(tableLevel);
    auto window = BuiltSituationWindow(*token);
    if (!storedStacks.empty())
        window->StoreStacks(storedStacks);
    controller->Initialise(command, token, window, _heart);
    if (!storedStacks.empty())
        window->DisplayStoredElements();
    return *token;
}

// The window needs no scaling of its own: the window level lies on the
// interface canvas, whose scale already carries the player's interface size.
std::shared_ptr<ISituationDetails> SituationBuilder::BuiltSituationWindow(ISituationAnchor&) {
    fw::GameObject& windowLevel = LevelOrThrow(_windowLevel);
    fw::GameObject* made = PrefabFactory::CreateLocally(WindowTemplate, windowLevel);
    auto window = ViewOf<ISituationDetails>(made, WindowTemplate);
    made->SetActive(false);
    // Without a positioner on the window or a rectangle on the level, the window is still
    // returned, just without its positioning set up.
    auto* positioner = made->Get<SituationWindowPositioner>();
    if (auto* level = windowLevel.Get<fw::UiRect>(); positioner && level)
        positioner->Initialise(*level);
    return window;
}

void SituationBuilder::CreateInitialTokensOnTabletop(const Legacy& legacy) {
    const SituationCreationCommand command(_services.compendium->GetVerbById(legacy.StartingVerbId), nullptr,
                                           SituationState::Unstarted);
    ISituationAnchor& token = CreateTokenWithAttachedControllerAndSituation(command, std::nullopt);
    DraggableToken* draggable = token.AsDraggableToken();
    if (draggable == nullptr)
        return;
    fw::UiRect& rect = draggable->RectTransform();
    // This overrides the place Build gave the token. The offset includes the token's own width:
    // one 150 wide stands at x = 150 + 20 - 700 = -530, and a wider one further right.
    rect.SetLocalPosition({rect.Size().x + StartingVerbGap + StartingVerbLeft, StartingVerbY, 0});
}

} // namespace kestal
