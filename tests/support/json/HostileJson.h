#pragma once

#include <string>

namespace kestal::test {

// Bare words holding a quote, with braces opened inside them: the bracket
// walk and the reader disagree on where strings are, so each nested map's
// read runs past the map around it. A reader that let every level read that
// again took twice as long for every repeat.
std::string NestedReadsPastTheirBrackets(int repeats);

} // namespace kestal::test
