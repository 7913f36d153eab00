/*
 * Fills an ending from its constructor arguments and supplies a fixed fallback. GivesLegacyId is
 * not among the arguments and stays absent until it is assigned.
 */
#include "content/model/Ending.h"

namespace kestal {

Ending::Ending(std::string id, std::string title, std::string description, std::string imageId,
               kestal::EndingFlavour endingFlavour, std::string anim,
               std::optional<std::string> achievementId)
    : Id(std::move(id)), Title(std::move(title)), Description(std::move(description)),
      ImageId(std::move(imageId)), EndingFlavour(endingFlavour), Anim(std::move(anim)),
      AchievementId(std::move(achievementId)) {}

// The caller may change the result freely, as no other caller shares the object.
std::shared_ptr<Ending> Ending::DefaultEnding() {
    return std::make_shared<Ending>("default", "IT IS FINISHED", "This one is done.", "suninrags",
                                    kestal::EndingFlavour::Melancholy, "DramaticLight", std::nullopt);
}

} // namespace kestal
