#pragma once

#include "saves/ICloudSaveStore.h"

namespace kestal {

// The saves' way to the cloud copy: the SocialManager of the moment, looked
// up at each call, so a save manager may outlive any manager. Without one
// there is no cloud save and writes go nowhere.
class SocialCloudSaveStore : public ICloudSaveStore {
public:
    std::string ReadCloudSavedGame() override;
    void WriteCloudSavedGame(std::string_view saveText) override;
};

} // namespace kestal
