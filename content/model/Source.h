#pragma once

#include <memory>

namespace kestal {

enum class SourceType { Existing = 0, Fresh = 1, Transformed = 2 };

// Where a new stack comes from.
class Source {
public:
    Source() = default;
    explicit Source(kestal::SourceType type) : SourceType(type) {}

    // Shared instances: the same object on every call until ResetForTests.
    static std::shared_ptr<Source> Existing();
    static std::shared_ptr<Source> Fresh();
    static void ResetForTests();
    // "Existing", "Fresh" or "Transformed"; "Existing" for no source.
    static const char* TypeName(const std::shared_ptr<Source>& source);

    kestal::SourceType SourceType = kestal::SourceType::Existing;
};

} // namespace kestal
