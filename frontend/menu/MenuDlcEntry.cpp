/*
 * Builds and fills the menu entry of one expansion. Register stores BuildEntry under the template
 * name; an object made from it has a blank title and icon until Initialise derives its name, title
 * label and icon from the id. A click asks the menu for its confirm panel and begins nothing by
 * itself.
 */
#include "frontend/menu/MenuDlcEntry.h"

#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/TextUtilities.h"
#include "framework/ui/Button.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "frontend/ScreenLabel.h"
#include "frontend/ScreenParts.h"
#include "frontend/menu/MenuScreenController.h"
#include "viewkit/InterfaceBuilding.h"
#include "viewkit/ResourcesManager.h"

namespace kestal {

namespace {

constexpr fw::Vec2 EntrySize{150, 230};
constexpr fw::Vec2 IconSize{128, 128};

void BuildEntry(fw::GameObject& root) {
    root.AddComponent<fw::UiRect>()->SetSizeDelta(EntrySize);
    auto* face = root.AddComponent<fw::Image>();
    face->SetColour(fw::Colour::FromBytes(28, 36, 50));
    face->SetRoundedRect(14);
    auto* entry = root.AddComponent<MenuDlcEntry>();
    entry->button = root.AddComponent<fw::Button>();
    entry->button->targetGraphic = face;
    entry->icon = InterfaceBuilding::Picture("Icon", root, {0, 38}, IconSize, nullptr);
    entry->title = ScreenParts::Label("Title", root, {0, -76}, {EntrySize.x - 12, 64}, "", 22);
}

} // namespace

void MenuDlcEntry::Register() {
    fw::Blueprints::Register(TemplateName, BuildEntry);
}

void MenuDlcEntry::Initialise(Spec entrySpec, MenuScreenController* menu) {
    spec = std::move(entrySpec);
    menuScreenController = menu;
    Owner().SetName("DLCEntry_" + spec.Id);
    _titleLabel = "UI_DLC_TITLE_" + spec.Id;
    if (fw::Text* text = title.Get())
        if (auto* label = text->Get<ScreenLabel>())
            label->SetLocLabel(_titleLabel);
    if (fw::Image* picture = icon.Get()) {
        picture->SetSprite(ResourcesManager::GetSpriteForDlc(spec.Id, true));
        // White is the neutral tint, so the icon shows in its own colours.
        picture->SetColour(fw::Colour::White());
    }
    // The callback captures this, so the connection must not outlive the entry; OnDestroy cuts it.
    if (fw::Button* pressed = button.Get())
        _click = pressed->onClick.Connect([this] { TryBeginDLC(); });
}

void MenuDlcEntry::TryBeginDLC() {
    // The menu is looked up at each click, so a click after it has gone does nothing. An Id of
    // "SORREN" is passed on as "sorren".
    if (MenuScreenController* menu = menuScreenController.Get())
        menu->ShowStartDLCLegacyConfirmPanel(fw::ToLowerAscii(spec.Id));
}

void MenuDlcEntry::OnDestroy() {
    _click.Disconnect();
}

} // namespace kestal
