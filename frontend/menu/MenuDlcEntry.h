#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"

#include <string>

namespace kestal::fw {
class Button;
class Image;
class Text;
} // namespace kestal::fw

namespace kestal {

class MenuScreenController;

// One expansion legacy on the menu: its title and icon, and a button that
// asks before beginning it.
class MenuDlcEntry : public fw::Component {
public:
    static constexpr const char* TemplateName = "MenuDlcEntry";

    struct Spec {
        // As the menu lists it ("SORREN"); the legacy's id is its lower case.
        std::string Id;
    };

    fw::Ref<fw::Text> title;
    fw::Ref<fw::Image> icon;
    fw::Ref<fw::Button> button;
    Spec spec;
    fw::Ref<MenuScreenController> menuScreenController;

    // Names the object "DLCEntry_<id>", titles it "UI_DLC_TITLE_<id>" and
    // shows the expansion's icon.
    void Initialise(Spec entrySpec, MenuScreenController* menu);
    void TryBeginDLC();
    // The string id of the title.
    const std::string& TitleLabel() const { return _titleLabel; }

    // The template the menu makes its entries from.
    static void Register();

    void OnDestroy() override;

private:
    std::string _titleLabel;
    fw::Connection _click;
};

} // namespace kestal
