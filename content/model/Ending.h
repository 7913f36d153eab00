#pragma once

#include "content/model/EndingFlavour.h"

#include <memory>
#include <optional>
#include <string>

namespace kestal {

// How a run ends: title, text, art, end animation, flavour and achievement.
class Ending {
public:
    Ending(std::string id, std::string title, std::string description, std::string imageId,
           EndingFlavour endingFlavour, std::string anim, std::optional<std::string> achievementId);

    // Stands in for an ending id the content lacks; a new object each call.
    static std::shared_ptr<Ending> DefaultEnding();

    std::string Id;
    std::string Title;
    std::string Description;
    std::string ImageId;
    kestal::EndingFlavour EndingFlavour;
    std::string Anim;
    std::optional<std::string> GivesLegacyId;
    std::optional<std::string> AchievementId; // absent or "" means none
};

} // namespace kestal
