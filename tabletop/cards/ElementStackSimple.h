#pragma once

#include "content/model/Element.h"
#include "framework/Component.h"
#include "framework/Ref.h"

#include <memory>
#include <string>

namespace kestal {

namespace fw {
class GameObject;
class Image;
class Text;
} // namespace fw

// A card that is only shown, never played (screens beside the table): the
// element's art, label and count.
class ElementStackSimple : public fw::Component {
public:
    static constexpr const char* TemplateName = "ElementStackSimple";

    fw::Ref<fw::Image> artwork;
    fw::Ref<fw::Text> text;
    fw::Ref<fw::GameObject> stackBadge;
    fw::Ref<fw::Text> stackCountText;

    // An element the content lacks leaves the card as it was.
    void Populate(const std::string& elementId, int quantity);

private:
    std::shared_ptr<Element> _element;
    int _quantity = 0;
};

} // namespace kestal
