#pragma once

namespace kestal {

namespace fw {
class GameObject;
}

class OverlayHelp;

// Builds the help overlay under a canvas, closed: a backdrop that takes
// every touch, the page in a scroll view that zooms, and floating buttons
// (close at the top right, previous and next at the bottom corners) large
// enough for a thumb at every interface size. The guide the game ships is
// each culture's page set.
struct HelpOverlayTemplate {
    static OverlayHelp& Build(fw::GameObject& canvas);
};

} // namespace kestal
