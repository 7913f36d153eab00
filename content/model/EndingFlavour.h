#pragma once

namespace kestal {

// The colour and music of an ending, also signalled by recipes that lead to one.
enum class EndingFlavour { None = 0, Grand = 1, Melancholy = 2, Pale = 3, Vile = 4 };

} // namespace kestal
