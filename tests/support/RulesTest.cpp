/*
 * Wraps each rules test in a reset of the static services and builds its content on demand.
 */
#include "tests/support/RulesTest.h"

#include "content/services/Registry.h"
#include "tests/support/StaticServices.h"

namespace kestal::test {

RulesTest::RulesTest() {
    // The reset comes before the registration, or it would clear the catalogue away again.
    ResetStaticServices();
    Registry().Register<StackManagersCatalogue>(catalogue);
}

RulesTest::~RulesTest() {
    ResetStaticServices();
}

std::shared_ptr<Compendium> RulesTest::BuildContent() {
    compendium = content.Build();
    Registry().Register<ICompendium>(compendium);
    return compendium;
}

std::unique_ptr<FakeTokenContainer> RulesTest::MakeContainer(ContainerKind kind, std::string slotPath) {
    // Content is built on first use; later containers share that compendium until BuildContent is
    // called again.
    if (!compendium)
        BuildContent();
    return std::make_unique<FakeTokenContainer>(compendium, kind, std::move(slotPath));
}

} // namespace kestal::test
