/*
 * Supplies the parameters, the test names and the imported content for picture tests over phone
 * screens and cultures.
 */
#include "tests/support/PhoneLooks.h"

#include "content/compendium/Compendium.h"
#include "content/import/ContentImporter.h"
#include "framework/Assets.h"
#include "framework/GameObject.h"

#include <filesystem>

namespace kestal::test {

::testing::internal::ParamGenerator<PhoneLook> PhoneLooks() {
    return ::testing::Combine(::testing::ValuesIn(SceneDriver::PhoneScreens()),
                              ::testing::Values("en", "ru", "zh-hans"));
}

std::string PhoneLookName(const ::testing::TestParamInfo<PhoneLook>& testInfo) {
    const auto& [screen, culture] = testInfo.param;
    std::string name = culture;
    // GoogleTest wants only letters, digits and underscores in a parameter's name, so the dash of
    // "zh-hans" has to go.
    std::erase(name, '-');
    return std::to_string(screen.width) + "x" + std::to_string(screen.height) + "_" + name;
}

std::shared_ptr<Compendium> ShippedContentIn(const std::string& culture) {
    // The asset root is process-wide and stays set after the call.
    fw::Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "resources");
    auto compendium = std::make_shared<Compendium>();
    ContentImporter(culture).PopulateCompendium(*compendium);
    return compendium;
}

} // namespace kestal::test
