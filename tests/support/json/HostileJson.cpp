/*
 * Appends one fixed fragment per repeat, so length grows linearly; zero repeats give {x.
 */
#include "tests/support/json/HostileJson.h"

namespace kestal::test {

std::string NestedReadsPastTheirBrackets(int repeats) {
    std::string text = "{";
    for (int i = 0; i < repeats; ++i)
        text += "{k\":{k\"}:";
    return text + "x";
}

} // namespace kestal::test
