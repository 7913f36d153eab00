/*
 * Forwards both calls to the live SocialManager; an empty text from a read can also mean that the
 * player is not signed in.
 */
#include "platform/social/SocialCloudSaveStore.h"

#include "platform/social/SocialManager.h"

namespace kestal {

std::string SocialCloudSaveStore::ReadCloudSavedGame() {
    const SocialManager* social = SocialManager::Instance();
    return social ? social->ReadCloudSavedGame() : std::string();
}

void SocialCloudSaveStore::WriteCloudSavedGame(std::string_view saveText) {
    if (SocialManager* social = SocialManager::Instance())
        social->WriteCloudSavedGame(saveText);
}

} // namespace kestal
