#pragma once

#include <string>
#include <string_view>

namespace kestal {

// The one cloud copy of the save, kept by the mobile games service. The text
// is the same JSON text as the local save file; an empty text means there is
// no cloud save, and writing an empty text clears it.
class ICloudSaveStore {
public:
    virtual ~ICloudSaveStore() = default;

    virtual std::string ReadCloudSavedGame() = 0;
    virtual void WriteCloudSavedGame(std::string_view saveText) = 0;
};

} // namespace kestal
