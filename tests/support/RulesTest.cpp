#include "tests/support/RulesTest.h"

#include "content/model/Source.h"
#include "content/services/Registry.h"
#include "engine/RulesRandom.h"

namespace kestal::test {
namespace {

void ResetRulesStatics() {
    Registry::ResetForTests();
    Source::ResetForTests();
    RulesRandom::ResetForTests();
}

} // namespace

RulesTest::RulesTest() {
    ResetRulesStatics();
    Registry().Register<StackManagersCatalogue>(catalogue);
}

RulesTest::~RulesTest() {
    ResetRulesStatics();
}

std::shared_ptr<Compendium> RulesTest::BuildContent() {
    compendium = content.Build();
    Registry().Register<ICompendium>(compendium);
    return compendium;
}

std::unique_ptr<FakeTokenContainer> RulesTest::MakeContainer(ContainerKind kind, std::string slotPath) {
    if (!compendium)
        BuildContent();
    return std::make_unique<FakeTokenContainer>(compendium, kind, std::move(slotPath));
}

} // namespace kestal::test
