#pragma once

#include <filesystem>

namespace kestal::test {

// Where tests keep what a person should look at (offscreen pictures):
// KESTAL_ARTEFACT_DIR when set, else "kestal-artefacts" in the system's
// temporary folder, never the source tree. Created on first use.
std::filesystem::path ArtefactFolder();

} // namespace kestal::test
