#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/gfx/Colour.h"

#include <memory>
#include <string>

namespace kestal {

namespace fw {
class Image;
class Text;
} // namespace fw

class Element;

// One entry of the status bar: the element's icon, how many are in play,
// and in brackets how many of its exhausted form.
class StatusBarElementCount : public fw::Component {
public:
    static constexpr fw::Colour CountColour = fw::Colour::White();
    static constexpr fw::Colour NoneLeftColour{1, 0, 0, 1};

    fw::Ref<fw::Image> ElementImage;
    // Stands in for the icon when there is no picture at all to show.
    fw::Ref<fw::Text> ElementLabel;
    fw::Ref<fw::Text> ElementCount;
    fw::Ref<fw::Text> FatiguedElementCount;
    // The id counted; the element is null when the content lacks it.
    std::string ElementId;
    std::shared_ptr<const kestal::Element> Element;

    // Switches the entry on for the element, with its status-bar icon, or
    // the folder's placeholder when it has none. Without any picture the
    // element's label (or the id) takes the icon's place: never a blank
    // square.
    void PopulateWithElement(const std::string& elementId, std::shared_ptr<const kestal::Element> element);
    // Red at 0, when nothing of it is left.
    void SetCount(int count);
    // "(n)", or nothing at 0.
    void SetFatiguedCount(int count);
};

} // namespace kestal
