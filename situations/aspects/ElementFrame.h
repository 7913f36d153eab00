#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/gfx/Colour.h"
#include "framework/ui/PointerHandlers.h"
#include "seams/ViewTypes.h"

#include <memory>
#include <optional>
#include <string>

namespace kestal {

namespace fw {
class Image;
class LayoutElement;
class Text;
} // namespace fw

class Element;

// One aspect (or one stored card) in a row: its icon and, from 2 up, its
// number. Hovering tints it; a tap asks for its details.
class ElementFrame : public fw::Component,
                     public fw::IPointerEnterHandler,
                     public fw::IPointerExitHandler,
                     public fw::IPointerClickHandler {
public:
    static constexpr const char* TemplateName = "ElementFrame";
    static constexpr const char* NamePrefix = "Aspect - ";
    static constexpr const char* HoverSound = "TokenHover";

    int Quantity = 0;
    bool parentIsDetailsWindow = false;
    fw::Ref<fw::LayoutElement> layoutElement;
    fw::Ref<fw::Image> aspectImage;
    fw::Ref<fw::Text> quantityText;
    fw::Colour brightQuantityColor = fw::Colour::White();
    fw::Colour darkQuantityColor = fw::Colour::Black();
    float width0Digits = 50;
    float width1Digit = 70;
    float width2Digit = 90;

    // A new frame in the row for the aspect with that id and value, from
    // the template; none for an id the compendium lacks or hides.
    static ElementFrame* CreateForAspect(fw::GameObject& row, const std::string& aspectId, int quantity,
                                         bool hasBrightBg, bool withinDetailsWindow);
    // Destroys the frames among the row's children.
    static void DestroyFramesIn(fw::GameObject& row);

    // Shows the element with its number; the frame stands for the card when
    // one is given. The object is named "Aspect - " and the element's id.
    void PopulateDisplay(std::shared_ptr<const Element> element, int quantity,
                         fw::Ref<ElementStackToken> card, bool hasBrightBg);
    void SetAsDetailWindowChild() { parentIsDetailsWindow = true; }
    std::optional<std::string> ElementId() const;
    // The width the frame takes in its row.
    float Width() const;

    void OnPointerEnter(fw::PointerEventData& event) override;
    void OnPointerExit(fw::PointerEventData& event) override;
    void OnPointerClick(fw::PointerEventData& event) override;

private:
    std::shared_ptr<const Element> _aspect;
    fw::Ref<ElementStackToken> _elementStackToken;
};

} // namespace kestal
