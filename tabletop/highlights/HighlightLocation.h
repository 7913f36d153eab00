#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"

#include <string>

namespace kestal {

namespace fw {
class Image;
} // namespace fw

// A marked place on the table cloth that belongs to a card: it glows while
// that card is selected or hovered, and shows its label and picture while
// the card (or an aspect it names) is anywhere in play. Each showing fades
// in on real time, so a paused game still lights it; each hiding is at once.
class HighlightLocation : public fw::Component {
public:
    fw::Ref<fw::Image> _glowMarker;
    fw::Ref<fw::Image> _label;
    fw::Ref<fw::Image> _domicile;
    std::string HighlightWhileElementIdInteracting;
    std::string DisplayWhileElementIdPresent;

    bool Matches(const std::string& elementId) const;
    bool DisplayingForPresence() const { return _displayingForPresence; }
    bool HighlightingForInteraction() const { return _highlightingForInteraction; }

    void HighlightForInteracted(float duration);
    void HideForNoInteraction();
    void DisplayForPresence(float duration);
    void HideForNoPresence();
    void HideCompletely(float duration);

private:
    static void Show(fw::Image* image, float duration);
    static void Hide(fw::Image* image);

    bool _displayingForPresence = false;
    bool _highlightingForInteraction = false;
};

} // namespace kestal
