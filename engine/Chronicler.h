#pragma once

#include "content/compendium/ICompendium.h"
#include "content/compendium/IGameEntityStorage.h"
#include "content/model/Ending.h"
#include "content/model/PortalEffect.h"
#include "content/services/ServiceName.h"
#include "engine/IElementStacksManager.h"
#include "engine/IRandomSource.h"
#include "engine/IStorefront.h"

#include <memory>
#include <string>
#include <vector>

namespace kestal {

class SituationController;

// Watches the run for what the next run should remember (the last book, tool,
// desire, cult, headquarters, the best follower, the character's name) and
// for achievements, which it reports through the storefront.
class Chronicler {
public:
    // Without a storefront the one in the Registry is used, when there is one.
    Chronicler(IGameEntityStorage& storage, const ICompendium& compendium,
               std::shared_ptr<IStorefront> storefront = nullptr,
               std::shared_ptr<IRandomSource> random = nullptr);

    // A blank name records nothing.
    void CharacterNameChanged(const std::string& newName);
    // A card shown on the table; each card is chronicled once, by its own flag.
    void TokenPlacedOnTabletop(const IElementStack& token, bool& placementAlreadyChronicled);
    // The ending's achievements and the best follower in play: exalted before
    // disciples before the rest, a random one among the best.
    void ChronicleGameEnd(const std::vector<std::shared_ptr<SituationController>>& situations,
                          const std::vector<IElementStacksManager*>& stacksManagers, const Ending& ending);
    void ChronicleVoderuEntry(PortalEffect portalEffect);

private:
    void SetAchievement(const std::string& id);
    void ChronicleFollowerAchievements(const AspectsDictionary& aspects);
    void ChronicleCult(const AspectsDictionary& aspects);
    void ChronicleBestFollower(std::vector<std::shared_ptr<IElementStack>> cards);

    IGameEntityStorage& _storage;
    const ICompendium& _compendium;
    std::shared_ptr<IStorefront> _storefront;
    std::shared_ptr<IRandomSource> _random;
};

KESTAL_SERVICE_NAME(Chronicler)

} // namespace kestal
