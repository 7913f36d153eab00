/*
 * Checks that a duration is written with one decimal and with the decimal mark and unit of the
 * current language.
 */
#include "content/language/TimeStrings.h"

#include "tests/content/ServiceTestEnvironment.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

using testing::ServiceTest;

class TimeStringsTest : public ServiceTest {};

TEST_F(TimeStringsTest, TimeStringsFollowTheCulture) {
    UseFixtureStringTable();
    LanguageManager::SetLanguage("en");
    EXPECT_EQ(TimeStrings::MakeTimeString(12.34f), "<w>12.3s");
    EXPECT_EQ(TimeStrings::MakeTimeString(0.0f), "<w>0.0s");
    // 12.25 is exact in binary, so this is a true tie; rounding to even would give 12.2.
    EXPECT_EQ(TimeStrings::MakeTimeString(12.25f), "<w>12.3s") << "a half rounds away from zero";
    LanguageManager::SetLanguage("ru");
    EXPECT_EQ(TimeStrings::MakeTimeString(12.34f), "<w>12,3с");
}

} // namespace
} // namespace kestal
