/*
 * Checks how the storefront provider turns setting or resetting an achievement into a progress
 * report through SocialManager, and which calls it drops. Results are read from the service's
 * reports, the stored cache and the log. The fixture initialises its provider for the mobile
 * client, so a test that needs an uninitialised one makes its own.
 */
#include "content/services/KestalUtility.h"
#include "framework/StoredSettings.h"
#include "platform/social/SocialManager.h"
#include "platform/storefront/StorefrontServicesProvider.h"
#include "tests/platform/PlatformTest.h"

#include <gtest/gtest.h>

namespace kestal::test {
namespace {

class StorefrontTest : public PlatformTest {
protected:
    StorefrontTest() { storefront.InitialiseForStorefrontClientType(StoreClient::Mobile); }

    std::optional<Achievement> Cached(std::string_view key) const {
        std::optional<ListAchievements> cache =
            ListAchievements::Parse(fw::StoredSettings::GetString(SocialManager::ACHIEVEMENTSSAVED));
        const Achievement* entry = cache ? cache->Find(key) : nullptr;
        return entry ? std::optional<Achievement>(*entry) : std::nullopt;
    }

    StorefrontServicesProvider storefront;
};

TEST_F(StorefrontTest, SettingAndResettingReportOneHundredAndZero) {
    SocialManager* social = StartServices();
    social->StartConnection();
    Frames(3);
    storefront.SetAchievementForCurrentStorefronts("A_CULT_ONYX", true);
    // Each report gets a frame for its answer before the next call, so the two don't overlap.
    Frames(1);
    storefront.SetAchievementForCurrentStorefronts("A_CULT_ONYX", false);
    Frames(1);
    const std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].progress, 100);
    EXPECT_EQ(reports[1].progress, 0);
    // Both calls share one cache entry, which holds the later value.
    EXPECT_EQ(Cached("A_CULT_ONYX")->progress, 0);
}

TEST_F(StorefrontTest, WhatIsIgnoredLeavesNoTrace) {
    StartServices();
    // Counted after StartServices, so lines logged during the start don't matter.
    const std::size_t linesBefore = log.Texts().size();
    storefront.SetAchievementForCurrentStorefronts("", true);
    StorefrontServicesProvider uninitialised;
    uninitialised.SetAchievementForCurrentStorefronts("A_CULT_ONYX", true);
    // This switch is static; the base fixture resets it when the test ends.
    KestalUtility::SetAchievementsActive(false);
    storefront.SetAchievementForCurrentStorefronts("A_CULT_JADE", true);
    EXPECT_EQ(log.Texts().size(), linesBefore);
    EXPECT_FALSE(fw::StoredSettings::Has(SocialManager::ACHIEVEMENTSSAVED));
}

TEST_F(StorefrontTest, WithoutASocialManagerTheAchievementIsLoggedAsNotSet) {
    storefront.SetAchievementForCurrentStorefronts("A_CULT_ONYX", true);
    EXPECT_TRUE(
        log.HasInfo("WARNING: tried to set achievementA_CULT_ONYX, but failed: there is no SocialManager"));
    // Without a manager nothing is cached either, so the achievement is not kept for a later
    // sign-in.
    EXPECT_FALSE(fw::StoredSettings::Has(SocialManager::ACHIEVEMENTSSAVED));
}

} // namespace
} // namespace kestal::test
