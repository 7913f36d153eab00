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

void Source::ResetForTests() {
    SharedExisting() = std::make_shared<Source>(kestal::SourceType::Existing);
    SharedFresh() = std::make_shared<Source>(kestal::SourceType::Fresh);
}

} // namespace kestal
