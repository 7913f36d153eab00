#pragma once

#include "engine/StackManagersCatalogue.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/FakeTokenContainer.h"

#include <gtest/gtest.h>
#include <memory>

namespace kestal::test {

// A base fixture for rules tests: a clean Registry with a stacks catalogue
// registered, a content builder, and containers made on the built content.
// Call BuildContent() once the content is described; it registers the
// compendium as ICompendium too. Every static service is reset before and
// after each test.
class RulesTest : public ::testing::Test {
protected:
    RulesTest();
    ~RulesTest() override;

    std::shared_ptr<Compendium> BuildContent();
    std::unique_ptr<FakeTokenContainer> MakeContainer(ContainerKind kind, std::string slotPath = "");

    CompendiumBuilder content;
    std::shared_ptr<Compendium> compendium;
    std::shared_ptr<StackManagersCatalogue> catalogue = std::make_shared<StackManagersCatalogue>();
};

} // namespace kestal::test
