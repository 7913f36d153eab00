/*
 * Builds the highlight places as UI objects under one holder and puts their controller on that
 * holder. A static table gives each place its ids and position, and each place becomes a glow, a
 * picture and a captioned plaque wired into a HighlightLocation. The caller still has to
 * initialise the controller, which finds the places among its children. NamePlaces can be run
 * later to refresh captions in the current language.
 */
#include "tabletop/highlights/HighlightLocationsTemplate.h"

#include "content/compendium/ICompendium.h"
#include "content/language/LanguageTable.h"
#include "content/services/Registry.h"
#include "framework/GameObject.h"
#include "framework/gfx/FontAsset.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "tabletop/highlights/HighlightLocation.h"
#include "tabletop/highlights/HighlightLocationsController.h"
#include "viewkit/InterfaceBuilding.h"
#include "viewkit/ResourcesManager.h"
#include "viewkit/UIStyle.h"

namespace kestal {
namespace {

constexpr fw::Colour Plaque = fw::Colour::FromBytes(38, 50, 58, 230);
constexpr fw::Colour Glow = UIStyle::warmWhite.WithAlpha(0.35f);
constexpr fw::Vec2 PlaqueSize{300.0f, 56.0f};
// BuildPlace creates the caption under this name and NamePlaces looks it up by the same name, so
// both must keep using it.
constexpr const char* PlaceNameChild = "Name";

// Falls back to the raw id when there is no compendium or it has no such element, so a caption
// still has text.
std::string PlaceName(const std::string& elementId) {
    if (auto compendium = Registry().TryRetrieve<ICompendium>())
        if (auto element = compendium->GetElementById(elementId))
            return element->Label;
    return elementId;
}

void BuildPlace(const HighlightLocationsTemplate::Place& place, fw::GameObject& parent) {
    const fw::Vec2 size = HighlightLocationsTemplate::PlaceSize;
    fw::UiRect* root = InterfaceBuilding::Box("Place_" + place.interactingElementId, parent, place.at, size);
    auto* location = root->Owner().AddComponent<HighlightLocation>();
    location->HighlightWhileElementIdInteracting = place.interactingElementId;
    location->DisplayWhileElementIdPresent = place.presentElementId;

    location->_glowMarker = InterfaceBuilding::Panel("Glow", root->Owner(), {}, size, Glow, 24);
    location->_domicile =
        InterfaceBuilding::Picture("Domicile", root->Owner(), {0, 30}, {size.x - 40, size.y - 100},
                                   ResourcesManager::GetSpriteForElement(place.presentElementId));
    // The offset lifts the plaque's centre from the place's bottom edge by half its height plus a
    // margin: 56 / 2 + 10 = 38 units.
    fw::Image* plaque = InterfaceBuilding::Panel(
        "Label", root->Owner(), {0, -size.y / 2 + PlaqueSize.y / 2 + 10}, PlaqueSize, Plaque, 10);
    fw::Text* name = InterfaceBuilding::Caption(
        PlaceNameChild, plaque->Owner(), {}, PlaqueSize - fw::Vec2{20, 8},
        PlaceName(place.interactingElementId), LanguageTable::TargetCulture(), 24, UIStyle::warmWhite);
    // A long name shrinks from 24 down to no less than 12 to fit the plaque, less its 20 by 8
    // padding.
    name->EditSettings([](fw::TextSettings& settings) {
        settings.autoSize = true;
        settings.minSize = 12;
        settings.maxSize = 24;
    });
    // The label is the plaque, not the text, so deactivating it takes the caption, its child,
    // along.
    location->_label = plaque;
    // Keeps these images from catching the pointer, which would otherwise stop at them rather than
    // reach what lies behind.
    for (fw::Image* image : {location->_glowMarker.Get(), location->_domicile.Get(), plaque})
        if (image)
            image->raycastTarget = false;
}

} // namespace

const std::vector<HighlightLocationsTemplate::Place>& HighlightLocationsTemplate::Places() {
    // The loft the player starts from, at the left of the first view, clear
    // of the character panel above it and the status bar below.
    static const std::vector<Place> places{{"generichq", "generichq", {-480.0f, 40.0f}}};
    return places;
}

HighlightLocationsController& HighlightLocationsTemplate::Build(fw::GameObject& cloth) {
    fw::UiRect* holder = InterfaceBuilding::Fill("HighlightLocations", cloth);
    for (const Place& place : Places())
        BuildPlace(place, holder->Owner());
    // Added to the holder because Initialise and NamePlaces both search the children of the
    // controller's owner.
    return *holder->Owner().AddComponent<HighlightLocationsController>();
}

void HighlightLocationsTemplate::NamePlaces(HighlightLocationsController& places) {
    // Walks the children rather than the controller's list, so it also works before Initialise and
    // reaches places the list refused as duplicates.
    for (HighlightLocation* location : places.Owner().GetAllInChildren<HighlightLocation>(true)) {
        fw::GameObject* name =
            location->_label ? location->_label->Owner().FindChild(PlaceNameChild) : nullptr;
        fw::Text* text = name ? name->Get<fw::Text>() : nullptr;
        if (!text)
            continue;
        // The font is chosen again along with the text, since another culture may need a different
        // one.
        text->SetFont(fw::FontAsset::ForCulture(LanguageTable::TargetCulture()));
        text->SetText(PlaceName(location->HighlightWhileElementIdInteracting));
    }
}

} // namespace kestal
