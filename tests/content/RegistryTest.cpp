/*
 * Checks the service registry through short-lived handles. Each Registry() is a new object, yet
 * all of them see the same entries, so a service registered through one is found through the next.
 */
#include "content/services/Registry.h"

#include "content/compendium/Compendium.h"
#include "content/model/MetaInfo.h"
#include "tests/support/StaticServices.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

class RegistryTest : public ::testing::Test {
protected:
    // Registrations outlive the handles, so they are cleared on both sides of a test to keep
    // services from leaking in or out.
    void SetUp() override { test::ResetStaticServices(); }
    void TearDown() override { test::ResetStaticServices(); }
};

TEST_F(RegistryTest, AMissingServiceIsNamedByItsShortTypeName) {
    try {
        Registry().Retrieve<ICompendium>();
        FAIL() << "expected an error";
    } catch (const RegistryException& error) {
        // The message carries the type's name without its namespace.
        EXPECT_STREQ(error.what(), "ICompendium wasn't registered");
    }
    // TryRetrieve reports the same absence with a null pointer instead of an exception.
    EXPECT_EQ(Registry().TryRetrieve<ICompendium>(), nullptr);
}

TEST_F(RegistryTest, EveryHandleSeesTheLatestRegistration) {
    auto first = std::make_shared<Compendium>();
    auto second = std::make_shared<Compendium>();
    Registry().Register<ICompendium>(first);
    Registry().Register<ICompendium>(second);
    // A second registration under the same type replaces the first and raises no error.
    EXPECT_EQ(Registry().Retrieve<ICompendium>(), second);
}

TEST_F(RegistryTest, TheKeyIsTheTypeNamedAtRegistration) {
    Registry().Register<ICompendium>(std::make_shared<Compendium>());
    EXPECT_THROW(Registry().Retrieve<MetaInfo>(), RegistryException);
    // Retrieve throws for a missing entry, not for a null one, so a returned pointer can still be
    // null.
    Registry().Register<MetaInfo>(nullptr);
    EXPECT_EQ(Registry().Retrieve<MetaInfo>(), nullptr); // a null entry is still registered
}

} // namespace
} // namespace kestal
