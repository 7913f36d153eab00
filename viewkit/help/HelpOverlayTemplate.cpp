/*
 * Builds the help overlay's object tree in code and wires its parts together. The scrolling view
 * sits in a frame inside the window, and holds a content box with the page in it; the corner
 * buttons are the view's siblings. The OverlayHelp on the root receives references to the parts it
 * drives, while GuideViewFit and GuideZoomManager on the view handle its scale and the page's
 * size. The window is switched off at the end, so the overlay starts hidden.
 */
#include "viewkit/help/HelpOverlayTemplate.h"

#include "content/language/LanguageTable.h"
#include "framework/GameObject.h"
#include "framework/ui/Button.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/RectMask.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "viewkit/InterfaceBuilding.h"
#include "viewkit/help/GuideViewFit.h"
#include "viewkit/help/GuideZoomManager.h"
#include "viewkit/help/HelpPageView.h"
#include "viewkit/help/HelpPages.h"
#include "viewkit/help/OverlayHelp.h"
#include "viewkit/scaling/OverlayHelpSizer.h"
#include "viewkit/widgets/ClickCatcher.h"
#include "viewkit/widgets/MinimumTouchSize.h"
#include "viewkit/widgets/ScaleToFitParent.h"

namespace kestal {

namespace {

constexpr fw::Colour Backdrop{0.04f, 0.05f, 0.07f, 0.94f};
constexpr fw::Colour ButtonFace = fw::Colour::FromBytes(52, 58, 78);
constexpr fw::Colour ButtonInk = fw::Colour::FromBytes(240, 236, 226);
constexpr fw::Colour QuietInk = fw::Colour::FromBytes(170, 172, 184);

// Buttons are 100 canvas units tall, which is a thumb's size at the larger
// interface sizes; at the small ones they grow to 48 dp on the device.
constexpr fw::Vec2 ButtonSize{230.0f, 100.0f};
constexpr float Margin = 12.0f;

// A button at a corner of its parent, labelled with a string id.
fw::Button& CornerButton(OverlayHelp& help, const std::string& name, fw::GameObject& parent, fw::Vec2 corner,
                         const std::string& labelId) {
    // The face is made at the origin and moved to its corner below.
    fw::Image* face = InterfaceBuilding::Panel(name, parent, {}, ButtonSize, ButtonFace, 20);
    fw::UiRect* rect = face->Rectangle();
    rect->SetAnchors(corner, corner);
    // With the pivot in the same corner as the anchors, the offset is the gap between the two
    // corners, whatever size the button grows to.
    rect->SetPivot(corner);
    // The margin must point inwards, so its sign depends on the side: corner {1, 0} gives {-12,
    // 12}.
    rect->SetAnchoredPosition({corner.x > 0.5f ? -Margin : Margin, corner.y > 0.5f ? -Margin : Margin});
    // The caption starts empty; its string id goes into help.labels with it further down. The
    // label is 210 by 90, which leaves 10 units at each side and 5 above and below.
    fw::Text* label = InterfaceBuilding::Caption("Label", face->Owner(), {}, ButtonSize - fw::Vec2{20, 10},
                                                 "", LanguageTable::TargetCulture(), 34, ButtonInk);
    // Translations differ in length, so the text may shrink from 34 to 20 to fit the label.
    label->EditSettings([](fw::TextSettings& settings) {
        settings.autoSize = true;
        settings.minSize = 20;
        settings.maxSize = 34;
    });
    help.labels.push_back({fw::Ref<fw::Text>(label), labelId});
    // The whole button, label and all, dims when it is off.
    face->Owner().AddComponent<fw::CanvasGroup>();
    face->Owner().AddComponent<MinimumTouchSize>();
    return *face->Owner().AddComponent<fw::Button>();
}

// A line of quiet text at the top or bottom edge of the view.
fw::Text& EdgeLine(fw::GameObject& parent, const std::string& name, float anchorY, fw::Vec2 size,
                   float fontSize) {
    fw::Text* text = InterfaceBuilding::Caption(name, parent, {}, size, "", LanguageTable::TargetCulture(),
                                                fontSize, QuietInk);
    fw::UiRect* rect = text->Rectangle();
    // Anchor and pivot share the edge, so the line is centred across and its offset is measured
    // from that edge: 12 down from the top, or 12 up from the bottom.
    rect->SetAnchors({0.5f, anchorY}, {0.5f, anchorY});
    rect->SetPivot({0.5f, anchorY});
    rect->SetAnchoredPosition({0, anchorY > 0.5f ? -Margin : Margin});
    // The requested size is the upper limit of the automatic sizing, so callers should pass at
    // least 16.
    text->EditSettings([fontSize](fw::TextSettings& settings) {
        settings.autoSize = true;
        settings.minSize = 16;
        settings.maxSize = fontSize;
    });
    return *text;
}

} // namespace

OverlayHelp& HelpOverlayTemplate::Build(fw::GameObject& canvas) {
    fw::GameObject& root = InterfaceBuilding::Fill("OverlayHelp", canvas)->Owner();
    auto& help = *root.AddComponent<OverlayHelp>();
    // All three lists are filled by the same call, so they start with the same pages.
    help.guidePagesEN = HelpPages::Guide();
    help.guidePagesZH = HelpPages::Guide();
    help.guidePagesRU = HelpPages::Guide();

    fw::GameObject& window = InterfaceBuilding::Fill("Window", root)->Owner();
    window.AddComponent<fw::Image>()->SetColour(Backdrop);
    window.AddComponent<ClickCatcher>();
    help.windowGO = fw::Ref<fw::GameObject>(&window);

    fw::GameObject& frame = InterfaceBuilding::Fill("Frame", window, Margin)->Owner();
    frame.AddComponent<OverlayHelpSizer>();

    fw::GameObject& view = InterfaceBuilding::Fill("Guide", frame)->Owner();
    auto* fit = view.AddComponent<GuideViewFit>();
    fit->pageSize = HelpPageView::Size;
    // One row of buttons above and one below, each with its margin: 2 * (100 + 12) = 224. Derived
    // from ButtonSize, so it follows a change of the button height.
    fit->reservedHeight = 2.0f * (ButtonSize.y + Margin);
    view.AddComponent<fw::Image>()->SetColour(fw::Colour::FromBytes(14, 16, 23));
    view.AddComponent<fw::RectMask>();
    auto* scroll = view.AddComponent<fw::ScrollRect>();
    // This is the box that scrolls and that the zoom resizes; the page is its child and is
    // refitted by ScaleToFitParent after each resize.
    fw::UiRect* content = InterfaceBuilding::Box("Content", view, {}, HelpPageView::Size);
    scroll->content = fw::Ref<fw::UiRect>(content);
    fw::UiRect* page = InterfaceBuilding::Box("Page", content->Owner(), {}, HelpPageView::Size);
    page->Owner().AddComponent<ScaleToFitParent>();
    // OverlayHelp gets the inner page, not the content box, so the box stays under the zoom's
    // control.
    help.guide = fw::Ref<fw::GameObject>(&page->Owner());

    auto* zoom = view.AddComponent<GuideZoomManager>();
    zoom->content = fw::Ref<fw::UiRect>(content);
    zoom->scrollRect = fw::Ref<fw::ScrollRect>(scroll);

    // The buttons hang from the frame rather than the view, so GuideViewFit's scale does not
    // enlarge them and scrolling does not move them.
    fw::Button& close = CornerButton(help, "Close", frame, {1, 1}, "UI_CLOSE");
    fw::Button& previous = CornerButton(help, "Previous", frame, {0, 0}, "UI_HELP_PREV");
    fw::Button& next = CornerButton(help, "Next", frame, {1, 0}, "UI_HELP_NEXT");
    help.prevGuide = fw::Ref<fw::Button>(&previous);
    help.nextGuide = fw::Ref<fw::Button>(&next);
    // The zoom can only get these now, as the buttons are made after it. It needs them to tell a
    // tap on a button from a tap on the page.
    zoom->prevButton = fw::Ref<fw::GameObject>(&previous.Owner());
    zoom->nextButton = fw::Ref<fw::GameObject>(&next.Owner());
    // Over the page, inside the view, so they grow with it when it grows.
    help.pageCounter = fw::Ref<fw::Text>(&EdgeLine(view, "Counter", 0.0f, {200, 48}, 32));
    // The hint has a string id and joins the labels; the counter has none, so OverlayHelp gets it
    // as a field of its own.
    help.labels.push_back(
        {fw::Ref<fw::Text>(&EdgeLine(view, "Hint", 1.0f, {640, 48}, 26)), "HELP_ZOOM_HINT"});

    help.closeGuide = fw::Ref<fw::Button>(&close);
    // Only the window is switched off. The root keeps its own active state, so the OverlayHelp on
    // it is not disabled along with the window.
    window.SetActive(false);
    return help;
}

} // namespace kestal
