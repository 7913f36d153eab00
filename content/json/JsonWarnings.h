#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestal {

// The warnings of one read, in the order found. Positions are kept as byte
// offsets and turned into line and column only when the warnings are
// reported, in one walk over the text. A hostile text can produce a warning
// for nearly every byte, so only the first MaxKept are kept and the rest
// are counted.
class JsonWarnings {
public:
    static constexpr std::size_t MaxKept = 1000;

    struct Warning {
        std::string text;
        std::optional<std::size_t> offset;
    };

    void Add(std::string text, std::optional<std::size_t> offset = std::nullopt);
    void Add(const Warning& warning);

    bool Empty() const { return _count == 0; }

    // Each warning with " (at line L, column C)" where it has a position.
    // Lines and columns count from 1 in UTF-16 units, a tab counting 4.
    std::vector<std::string> Format(std::string_view text) const;

private:
    std::vector<Warning> _kept;
    std::size_t _count = 0;
};

} // namespace kestal
