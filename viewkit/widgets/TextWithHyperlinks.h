#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/gfx/Colour.h"

#include <optional>

namespace kestal {

namespace fw {
class Text;
}

// Colours the link of a rich text (<link=id>) that the pointer is over.
// The link's own colours come back before another link is coloured, so at
// most one link shows the hover colour and none keeps it by mistake.
class TextWithHyperlinks : public fw::Component {
public:
    bool doesColorChangeOnHover = true;
    fw::Colour hoverColor{0.23529412f, 0.47058824f, 1.0f, 1.0f};
    // The link shown in the hover colour, or -1.
    int currentLink = -1;

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    int LinkUnderPointer() const;
    void RestoreCurrentLink();

    fw::Ref<fw::Text> _text;
    // What the current link showed before it was coloured: a colour of its
    // own, or its markup's (nothing).
    std::optional<fw::Colour> _savedColour;
    bool _coloured = false;
};

} // namespace kestal
