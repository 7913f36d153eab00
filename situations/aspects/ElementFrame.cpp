/*
 * Fills one frame with an element's icon, number and width, and turns pointer events on it into a
 * tint, a sound or a request for details. A frame for an aspect is looked up, spawned into its row
 * and then populated. Populating keeps the element and the optional card, and a later tap chooses
 * its request by them.
 */
#include "situations/aspects/ElementFrame.h"

#include "content/compendium/ICompendium.h"
#include "content/model/Element.h"
#include "content/services/Registry.h"
#include "engine/SoundEffects.h"
#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/ui/Image.h"
#include "framework/ui/LayoutElement.h"
#include "framework/ui/Text.h"
#include "seams/INotifier.h"
#include "viewkit/ResourcesManager.h"
#include "viewkit/UIStyle.h"

namespace kestal {

ElementFrame* ElementFrame::CreateForAspect(fw::GameObject& row, const std::string& aspectId, int quantity,
                                            bool hasBrightBg, bool withinDetailsWindow) {
    const std::shared_ptr<ICompendium> compendium = Registry().TryRetrieve<ICompendium>();
    std::shared_ptr<Element> element = compendium ? compendium->GetElementById(aspectId) : nullptr;
    // Checked before spawning, so an unknown or hidden aspect leaves no empty frame in the row.
    if (!element || element->IsHidden) {
        return nullptr;
    }
    fw::GameObject* made = fw::Blueprints::Spawn(TemplateName, &row);
    ElementFrame* frame = made ? made->Get<ElementFrame>() : nullptr;
    if (frame == nullptr) {
        return nullptr;
    }
    // The empty card reference makes a tap on this frame ask for the element's details, not a
    // card's.
    frame->PopulateDisplay(std::move(element), quantity, {}, hasBrightBg);
    if (withinDetailsWindow) {
        frame->SetAsDetailWindowChild();
    }
    return frame;
}

void ElementFrame::DestroyFramesIn(fw::GameObject& row) {
    for (const auto& child : row.Children()) {
        if (child->Get<ElementFrame>() != nullptr) {
            child->Destroy();
        }
    }
}

void ElementFrame::PopulateDisplay(std::shared_ptr<const Element> element, int quantity,
                                   fw::Ref<ElementStackToken> card, bool hasBrightBg) {
    // Stored ahead of the null check: after a null element, ElementId is empty and a tap does
    // nothing.
    _aspect = std::move(element);
    Quantity = quantity;
    _elementStackToken = std::move(card);
    if (!_aspect) {
        return;
    }
    Owner().SetName(NamePrefix + _aspect->Id);
    if (fw::Image* image = aspectImage.Get()) {
        image->SetSprite(_aspect->IsAspect ? ResourcesManager::GetSpriteForAspect(_aspect->Icon())
                                           : ResourcesManager::GetSpriteForElement(_aspect->Icon()));
    }
    const bool numbered = quantity >= 2;
    if (fw::Text* number = quantityText.Get()) {
        number->Owner().SetActive(numbered);
        number->SetText(std::to_string(quantity));
        number->SetColour(hasBrightBg ? darkQuantityColor : brightQuantityColor);
    }
    // Width reads Quantity, so this has to come after Quantity is set.
    if (fw::LayoutElement* layout = layoutElement.Get()) {
        layout->minWidth = layout->preferredWidth = Width();
    }
}

std::optional<std::string> ElementFrame::ElementId() const {
    return _aspect ? std::optional(_aspect->Id) : std::nullopt;
}

// With the default widths, a quantity of 1 gives 50, 7 gives 70 and 12 gives 90. Three digits get
// no more room than two.
float ElementFrame::Width() const {
    if (Quantity < 2) {
        return width0Digits;
    }
    return Quantity < 10 ? width1Digit : width2Digit;
}

void ElementFrame::OnPointerEnter(fw::PointerEventData&) {
    SoundEffects::Play(HoverSound);
    if (fw::Image* image = aspectImage.Get()) {
        image->SetTint(UIStyle::aspectHover);
    }
}

void ElementFrame::OnPointerExit(fw::PointerEventData&) {
    if (fw::Image* image = aspectImage.Get()) {
        image->SetTint(fw::Colour::White());
    }
}

void ElementFrame::OnPointerClick(fw::PointerEventData&) {
    const std::shared_ptr<INotifier> notifier = Registry().TryRetrieve<INotifier>();
    if (!notifier || !_aspect) {
        return;
    }
    // The card is resolved at the tap, and without one the request falls back to the element
    // alone.
    if (ElementStackToken* card = _elementStackToken.Get()) {
        notifier->ShowCardElementDetails(*_aspect, *card);
    } else {
        notifier->ShowElementDetails(*_aspect, parentIsDetailsWindow);
    }
}

} // namespace kestal
