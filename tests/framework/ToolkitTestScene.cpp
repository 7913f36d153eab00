/*
 * Assembles the demonstration scene from the Panel, Label and Place helpers. Build makes the
 * canvas and adds objects from back to front, since later siblings are drawn over earlier ones,
 * and hands the scroll view and the controls to two local functions. Positions are offsets from
 * the parent's centre unless the anchors are changed afterwards. The object names and coordinates
 * are relied on by tests that look objects up by path and read single pixels.
 */
#include "ToolkitTestScene.h"

#include "framework/ui/Button.h"
#include "framework/ui/Image.h"
#include "framework/ui/PointerEventData.h"
#include "framework/ui/PointerHandlers.h"
#include "framework/ui/RectMask.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/Slider.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "tests/support/SceneBuilding.h"

namespace kestal::fw::testscene {

namespace {

using test::Label;
using test::Panel;
using test::Place;

// Follows the pointer while dragged.
class DragAlong : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Nothing to remember at the start: OnDrag adds up steps and needs no grab point.
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& event) override {
        UiRect* rect = Get<UiRect>();
        // Pointer steps can be added as they are because one canvas unit is one pixel here; a
        // scaled canvas would need a conversion.
        rect->SetAnchoredPosition(rect->AnchoredPosition() + event.delta);
    }
    void OnEndDrag(PointerEventData&) override {}
};

// Builds a 200 high window onto 480 units of rows, which leaves 280 to scroll. The mask cuts off
// the rows outside the view, and the content is a child of the view so that the mask applies to
// it.
void AddScrollView(GameObject* canvas) {
    GameObject* view = Panel("ScrollView", canvas, {0, -170}, {460, 200}, Colour::FromBytes(16, 18, 24), 0);
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = GameObject::Create("Content", view);
    // Anchored along the view's top edge with no extra width, so it is as wide as the view. The
    // pivot set next is at the top centre, which makes anchored position 0 mean that the first row
    // is showing.
    UiRect* contentRect = Place(content, {0, 1}, {1, 1}, {0, 0}, {0, 12 * 40});
    contentRect->SetPivot({0.5f, 1.0f});
    scroll->content = Ref<UiRect>(contentRect);
    for (int row = 0; row < 12; ++row) {
        GameObject* line = Panel("Row" + std::to_string(row), content, {0, 0}, {-20, 34},
                                 row % 2 ? Colour::FromBytes(50, 56, 70) : Colour::FromBytes(70, 78, 96), 6);
        UiRect* rect = line->Get<UiRect>();
        // The width of -20 given to Panel makes sense only with these stretched anchors: 460 - 20
        // = 440.
        rect->SetAnchors({0, 1}, {1, 1});
        rect->SetPivot({0.5f, 1.0f});
        // Rows are 34 high in steps of 40, with a gap of 3 above and below: row 0 covers 3 to 37
        // below the top, row 1 covers 43 to 77.
        rect->SetAnchoredPosition({0, -3.0f - row * 40.0f});
        Label("RowText", line, {0, 0}, {400, 34}, "Row " + std::to_string(row + 1), "en", 18);
    }
}

void AddControls(GameObject* canvas) {
    for (int i = 0; i < 2; ++i) {
        // The centres fall at -110 and 110, so buttons 180 wide leave 40 between them.
        GameObject* button = Panel(i == 0 ? "OkButton" : "CancelButton", canvas, {-110.0f + i * 220.0f, -330},
                                   {180, 60}, Colour::FromBytes(70, 120, 200), 14);
        button->AddComponent<Button>();
        Text* caption =
            Label("Caption", button, {0, 0}, {180, 60}, i == 0 ? "OK" : "<b>Cancel</b>", "en", 24);
        caption->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    }
    GameObject* slider = Panel("Slider", canvas, {0, -410}, {400, 24}, Colour::FromBytes(50, 50, 60), 12);
    auto* control = slider->AddComponent<Slider>();
    // Created without a size, as the slider decides how far the fill reaches once it is given as
    // fillRect. The handle likewise brings only its width.
    GameObject* fill = Panel("Fill", slider, {0, 0}, {0, 0}, Colour::FromBytes(230, 200, 70), 12);
    GameObject* handle = Panel("Handle", slider, {0, 0}, {36, 0}, Colour::White(), 18);
    handle->Get<Image>()->SetSprite(Sprite::Circle());
    control->fillRect = Ref<UiRect>(fill->Get<UiRect>());
    control->handleRect = Ref<UiRect>(handle->Get<UiRect>());
    // Set after both rectangles are attached, so the first picture already shows a quarter of the
    // track filled.
    control->SetValueWithoutNotify(0.25f);
}

} // namespace

// The list is built on the first call and lives until the program ends, so the reference may be
// kept. The culture code serves both as the label's language and as the end of its object name, so
// codes must stay unique.
const std::vector<ToolkitTestScene::CultureLine>& ToolkitTestScene::Cultures() {
    static const std::vector<CultureLine> lines{
        {"en", "The kestrel waits"},    {"ru", "Пустельга ждёт"},       {"zh-hans", "红隼在等待"},
        {"de", "Der Turmfalke wartet"}, {"jp", "チョウゲンボウは待つ"}, {"es", "El cernícalo espera"},
        {"fr", "La crécerelle attend"},
    };
    return lines;
}

GameObject* ToolkitTestScene::Build() {
    GameObject* canvas = test::OverlayCanvas("TestCanvas", {Width, Height});

    GameObject* background = Panel("Background", canvas, {0, 0}, {0, 0}, Background, 0);
    // Panel was given no size; stretching the anchors over the whole canvas is what makes it fill
    // the screen.
    background->Get<UiRect>()->SetAnchors({0, 0}, {1, 1});
    // Keeps the backdrop from being hit, so a press on an empty place does not land on it.
    background->Get<Image>()->raycastTarget = false;

    GameObject* outer = Panel("Outer", canvas, {0, 250}, {500, 420}, OuterPanel, 24);
    GameObject* middle = Panel("Middle", outer, {0, -40}, {460, 320}, MiddlePanel, 18);
    Panel("Inner", middle, {185, -125}, {80, 60}, InnerPanel, 10);
    Label("Title", outer, {0, 180}, {460, 40}, "Toolkit <i>test</i> <color=#FFD040>scene</color>", "en", 26);
    const auto& lines = Cultures();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Seven lines run from y 130 down to -110 in steps of 40. They end at x 140 in Middle,
        // just short of Inner, which starts at 145.
        Label("Culture_" + lines[i].culture, middle, {-40, 130.0f - i * 40.0f}, {360, 36}, lines[i].text,
              lines[i].culture, 22);
    }
    AddScrollView(canvas);
    AddControls(canvas);
    // Added last, so it stays on top of the other objects while it is dragged about.
    GameObject* draggable = Panel("Draggable", canvas, {-200, -30}, {80, 80}, DraggableColour, 40);
    draggable->Get<Image>()->SetSprite(Sprite::Circle());
    draggable->AddComponent<DragAlong>();
    return canvas;
}

} // namespace kestal::fw::testscene
