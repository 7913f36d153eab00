#pragma once

#include "content/services/ServiceName.h"
#include "engine/TableServices.h"
#include "framework/Ref.h"
#include "seams/ISituationFactory.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestal {

namespace fw {
class GameObject;
} // namespace fw

class DraggableToken;
class Heart;
class ISituationAnchor;
class ISituationDetails;
class Legacy;

// Makes every situation of the game scene as its three parts: the rules (a
// controller), its verb token on the table and its window, the views copied
// from the scene's "SituationToken" and "SituationWindow" templates. New
// situations and those of a loaded game come through here, so they are all
// made the same way.
class SituationBuilder : public ISituationFactory {
public:
    static constexpr const char* TokenTemplate = "SituationToken";
    static constexpr const char* WindowTemplate = "SituationWindow";
    // Where a new run's first verb stands: right of this x, at this height.
    static constexpr float StartingVerbLeft = -700.0f;
    static constexpr float StartingVerbGap = 20.0f;
    static constexpr float StartingVerbY = 200.0f;

    // New tokens go under tableLevel, new windows under windowLevel; every
    // controller runs on the heart and the services.
    SituationBuilder(fw::GameObject& tableLevel, fw::GameObject& windowLevel, Heart& heart,
                     const TableServices& services);

    // The legacy's starting verb, unstarted, near the table's left.
    void CreateInitialTokensOnTabletop(const Legacy& legacy);
    // The situation with its token (placed by the locator when there is one)
    // and its window, initialised and registered. Throws std::runtime_error
    // when a template cannot be made into its view.
    std::shared_ptr<SituationController>
    CreateSituation(const SituationCreationCommand& command,
                    const std::optional<std::string>& locatorInfo) override;
    std::shared_ptr<SituationController>
    CreateSituationWithStacks(const SituationCreationCommand& command,
                              const std::vector<std::shared_ptr<IElementStack>>& storedStacks) override;
    ISituationAnchor&
    CreateTokenWithAttachedControllerAndSituation(const SituationCreationCommand& command,
                                                  const std::optional<std::string>& locatorInfo);
    // A new window, switched off, its positioner working in the window level.
    std::shared_ptr<ISituationDetails> BuiltSituationWindow(ISituationAnchor& token);

private:
    ISituationAnchor& Build(const SituationCreationCommand& command,
                            const std::optional<std::string>& locatorInfo,
                            const std::vector<std::shared_ptr<IElementStack>>& storedStacks);

    fw::Ref<fw::GameObject> _tableLevel;
    fw::Ref<fw::GameObject> _windowLevel;
    Heart& _heart;
    TableServices _services;
};

KESTAL_SERVICE_NAME(SituationBuilder)

} // namespace kestal
