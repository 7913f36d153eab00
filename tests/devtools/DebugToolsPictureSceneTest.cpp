/*
 * Saves two pictures of the console for each phone look, one with a full id in the field and one
 * with the suggestions dropped down. It makes no checks of its own, so the pictures have to be
 * looked at. The test builds a small set of services around a card table, gives them to a heart
 * and the console, and then calls the console's methods directly without pressing keys.
 */
#include "devtools/console/DebugTools.h"
#include "devtools/console/DebugToolsTemplate.h"
#include "engine/Character.h"
#include "engine/Heart.h"
#include "framework/ui/InputField.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/devtools/FakeConsoleHost.h"
#include "tests/support/CardTable.h"
#include "tests/support/PhoneLooks.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/ScriptedDice.h"

#include <gtest/gtest.h>
#include <iostream>

namespace kestal {
namespace {

// The console open over the shipped game's table on a phone held sideways,
// its field typed into so the suggestions drop over the buttons, with rolls
// queued. The panel's texts are the developer's, the same in every culture;
// only the cards change.
class DebugToolsPictureSceneTest : public ::testing::TestWithParam<test::PhoneLook> {
protected:
    DebugToolsPictureSceneTest()
        : driver({.screen = std::get<0>(GetParam())}), culture(std::get<1>(GetParam())),
          table(test::ShippedContentIn(culture), culture) {}

    // Members are built in this order and destroyed in reverse. The table is given the culture, so
    // it has to come after it, and it is gone before the driver is.
    test::SceneDriver driver;
    std::string culture;
    test::CardTable table;
};

TEST_P(DebugToolsPictureSceneTest, TheConsoleOverTheTableReadsWellAtPhoneSize) {
    if (!DebugTools::Built())
        GTEST_SKIP() << "the console never opens in this build";
    table.Place("health", 1, {-540, 180});
    table.Place("funds", 3, {-400, 180});
    table.Place("reason", 1, {-540, -20});
    table.Place("passion", 1, {-400, -20});
    Character character(nullptr);
    test::ScriptedDice dice;
    // Holds plain pointers to the locals above and to the table's parts, so all of them have to
    // outlive the heart and the console's use of them.
    const TableServices services{.compendium = table.compendium.get(),
                                 .character = &character,
                                 .dice = &dice,
                                 .tabletop = table.tabletopManager.get(),
                                 .situations = table.situations.get(),
                                 .stackManagers = table.stackManagers.get(),
                                 .notifier = table.notifier.get()};
    Heart heart(services);
    test::FakeConsoleHost host(table.Table());
    DebugTools* console = DebugToolsTemplate::Build();
    console->Initialise(services, heart, host);
    console->Toggle();
    console->QueueRoll("5");
    console->QueueRoll("95");
    // Without the notification no suggestions open, so the first picture shows the bare buttons;
    // the later SetText does notify and drops the list.
    console->input->SetTextWithoutNotify("health");
    driver.Frames(2);
    std::cout << "picture: " << driver.SavePicture("console-open-" + culture) << "\n";
    console->input->SetText("he");
    driver.Frames(2);
    std::cout << "picture: " << driver.SavePicture("console-suggestions-" + culture) << "\n";
}

INSTANTIATE_TEST_SUITE_P(PhonesAndCultures, DebugToolsPictureSceneTest, test::PhoneLooks(),
                         test::PhoneLookName);

} // namespace
} // namespace kestal
