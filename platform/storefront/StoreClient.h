#pragma once

#include <cstdint>

namespace kestal {

// The kinds of store an edition of the game can be sold through.
enum class StoreClient : std::int32_t { Steam = 1, Gog = 2, Mobile = 3 };

} // namespace kestal
