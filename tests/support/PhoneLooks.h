#pragma once

#include "tests/support/SceneDriver.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tuple>

namespace kestal {
class Compendium;
}

namespace kestal::test {

// Picture tests of the shipped game: a phone's screen and a culture.
using PhoneLook = std::tuple<SceneDriver::ScreenSize, std::string>;

// Every phone screen in a Latin, a Cyrillic and a Chinese culture.
::testing::internal::ParamGenerator<PhoneLook> PhoneLooks();
// "1280x720_zhhans" for the test's name.
std::string PhoneLookName(const ::testing::TestParamInfo<PhoneLook>& testInfo);
// The shipped content imported in a culture, its art found in the resources.
std::shared_ptr<Compendium> ShippedContentIn(const std::string& culture);

} // namespace kestal::test
