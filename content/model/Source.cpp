/*
 * Hands out one shared object each for the existing and fresh sources, and turns a source's type
 * into text. The instances live in function-local statics made on first use, and the helpers
 * return them by reference so that a reset can replace them.
 */
#include "content/model/Source.h"

namespace kestal {

namespace {

std::shared_ptr<Source>& SharedExisting() {
    static std::shared_ptr<Source> instance = std::make_shared<Source>(SourceType::Existing);
    return instance;
}

std::shared_ptr<Source>& SharedFresh() {
    static std::shared_ptr<Source> instance = std::make_shared<Source>(SourceType::Fresh);
    return instance;
}

} // namespace

std::shared_ptr<Source> Source::Existing() {
    return SharedExisting();
}
std::shared_ptr<Source> Source::Fresh() {
    return SharedFresh();
}

const char* Source::TypeName(const std::shared_ptr<Source>& source) {
    // The enum needs its kestal:: prefix here because the member SourceType hides its name inside
    // the class.
    switch (source ? source->SourceType : kestal::SourceType::Existing) {
    case kestal::SourceType::Fresh:
        return "Fresh";
    case kestal::SourceType::Transformed:
        return "Transformed";
    case kestal::SourceType::Existing:
        // Leaves the switch so that the last return also serves a value outside the enum.
        break;
    }
    return "Existing";
}

// Pointers handed out earlier keep the old objects alive; later calls get the new ones.
void Source::ResetForTests() {
    SharedExisting() = std::make_shared<Source>(kestal::SourceType::Existing);
    SharedFresh() = std::make_shared<Source>(kestal::SourceType::Fresh);
}

} // namespace kestal
