#pragma once

#include "platform/editions/RemovedInThisEdition.h"

#include <cstdint>
#include <string>

namespace kestal {

// A console edition's manager; not in this edition. Its static facts still
// answer for code shared with that edition.
class SwitchManager : public RemovedInThisEdition {
public:
    static constexpr const char* SaveFolderName = "KestalSaves";

    // Never set in this edition.
    static SwitchManager* Instance() { return nullptr; }
    // Once per run: the user is the first one.
    static void Initialize();
    static std::uint64_t UserId();
    static bool StaticInitialized();
    // The device's language by its English name, in lower case ("english").
    static std::string GetCurrentGameLanguage();

    static void ResetForTests();
};

} // namespace kestal
