#pragma once

#include <string>

namespace kestal::fw {

// A new random identifier as text: 32 lower-case hex digits grouped 8-4-4-4-12
// by hyphens, with the version and variant digits of a random (version 4)
// GUID, e.g. "3f2a9c1e-7b40-4d8e-a1c2-5e6f70819a2b". Drawn from Random's
// engine, so a test that seeds Random gets the same sequence again; like
// Random, call it from the main thread only.
std::string NewGuid();

} // namespace kestal::fw
