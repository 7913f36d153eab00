/*
 * Works out the artefact folder afresh on each call, counting an empty variable as unset, and
 * throws if creating it fails.
 */
#include "tests/support/ArtefactFolder.h"

#include <cstdlib>

namespace kestal::test {

std::filesystem::path ArtefactFolder() {
    const char* set = std::getenv("KESTAL_ARTEFACT_DIR");
    std::filesystem::path folder =
        set && *set ? set : std::filesystem::temp_directory_path() / "kestal-artefacts";
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace kestal::test
