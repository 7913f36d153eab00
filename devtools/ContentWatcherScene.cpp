/*
 * Sets up the content watcher's screen and hands the watcher its two text fields. Open switches
 * editing on, registers the scene and then loads it by name; Build is registered as the function
 * that fills the scene, so it needs no call of its own. Build stacks a title, a status panel and a
 * validation panel inside one canvas, using the layout constants below for every offset. The
 * helpers Band, Panel and Field split the work: placing a strip, making a clipped box, and making
 * the text inside it.
 */
#include "devtools/ContentWatcherScene.h"

#include "devtools/ContentWatcher.h"
#include "devtools/EditingMode.h"
#include "framework/GameObject.h"
#include "framework/Log.h"
#include "framework/Scene.h"
#include "framework/Scenes.h"
#include "framework/gfx/FontAsset.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasScaler.h"
#include "framework/ui/Image.h"
#include "framework/ui/RectMask.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"

namespace kestal {

namespace {

// Fits a square of this size on any screen, upright or sideways.
constexpr fw::Vec2 referenceSize{640, 640};
// The vertical layout adds up from these four: the status panel starts 24 + 48 + 16 = 88 below the
// top and ends at 88 + 150 = 238, and the validation panel starts one gap lower, at 254. Build
// repeats the sums, so a new row has to be added to both of its offsets.
constexpr float margin = 24;
constexpr float titleHeight = 48;
constexpr float statusHeight = 150;
constexpr float gap = 16;

constexpr fw::Colour background = fw::Colour::FromBytes(22, 26, 30);
constexpr fw::Colour panel = fw::Colour::FromBytes(34, 40, 46);
constexpr fw::Colour titleColour = fw::Colour::FromBytes(148, 226, 239);
constexpr fw::Colour textColour = fw::Colour::FromBytes(221, 221, 221);

// A rectangle across the width of its parent, hanging from its top edge.
void Band(fw::UiRect* rect, float top, float height) {
    // Both anchors lie on the top edge and the pivot is the rectangle's own top, so a distance
    // downwards is a negative y. The width is given relative to the parent: with a parent 640 wide
    // it is 640 - 48 = 592, one margin free on each side.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({0, -top});
    rect->SetSizeDelta({-2 * margin, height});
}

// File paths and content texts are shown as they are, never as markup, in
// the family that has every culture's script (content problems quote the
// overlays' texts).
fw::Text* Field(const std::string& name, fw::GameObject* parent, float fontSize) {
    fw::GameObject* object = fw::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<fw::UiRect>();
    rect->SetAnchors({0, 0}, {1, 1});
    // The anchors stretch over the whole parent, so this size is a difference: the text area is 16
    // narrower and 16 lower than its panel.
    rect->SetSizeDelta({-gap, -gap});
    auto* text = object->AddComponent<fw::Text>();
    text->SetFont(fw::FontAsset::SimplifiedChinese());
    text->SetFontSize(fontSize);
    text->SetColour(textColour);
    text->EditSettings([](fw::TextSettings& settings) { settings.richText = false; });
    text->raycastTarget = false;
    return text;
}

// The rectangle comes back without a place: the caller sets its anchors and offsets. Text must be
// made a child of its owner, or the mask does not clip it.
fw::UiRect* Panel(const std::string& name, fw::GameObject* parent) {
    fw::GameObject* object = fw::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<fw::UiRect>();
    object->AddComponent<fw::Image>()->SetColour(panel);
    // Many problems run past the bottom of the panel rather than over it.
    object->AddComponent<fw::RectMask>();
    return rect;
}

} // namespace

void ContentWatcherScene::Register() {
    fw::Scenes::Register(Number, Name, Build);
}

bool ContentWatcherScene::Open() {
    // This comes before the load because the watcher switches itself off while the game counts as
    // played.
    if (!EditingMode::SwitchOn()) {
        fw::Log(fw::MessageLevel::Warning,
                "This build has no developer tools: the content watcher is left out");
        return false;
    }
    Register();
    fw::Scenes::Load(Name);
    return true;
}

void ContentWatcherScene::Build(fw::Scene& scene) {
    fw::GameObject* canvas = scene.CreateObject("ContentWatcherCanvas");
    canvas->AddComponent<fw::UiRect>();
    canvas->AddComponent<fw::Canvas>();
    auto* scaler = canvas->AddComponent<fw::CanvasScaler>();
    scaler->referenceResolution = referenceSize;
    scaler->screenMatchMode = fw::CanvasScaler::ScreenMatchMode::Expand;

    fw::GameObject* backdrop = fw::GameObject::Create("Background", canvas);
    auto* backdropRect = backdrop->AddComponent<fw::UiRect>();
    backdropRect->SetAnchors({0, 0}, {1, 1});
    backdrop->AddComponent<fw::Image>()->SetColour(background);

    fw::GameObject* title = fw::GameObject::Create("Title", canvas);
    Band(title->AddComponent<fw::UiRect>(), margin, titleHeight);
    auto* titleText = title->AddComponent<fw::Text>();
    titleText->SetText("Content watcher");
    titleText->SetFont(fw::FontAsset::Latin());
    titleText->SetFontSize(30);
    titleText->SetBold(true);
    titleText->SetColour(titleColour);
    titleText->SetAlignment(fw::HorizontalAlign::Left, fw::VerticalAlign::Middle);

    fw::UiRect* statusPanel = Panel("StatusPanel", canvas);
    Band(statusPanel, margin + titleHeight + gap, statusHeight);
    fw::Text* status = Field("StatusMessages", &statusPanel->Owner(), 20);

    fw::UiRect* validationRect = Panel("ValidationPanel", canvas);
    // Unlike the bands, this panel stretches with the screen: it keeps a margin at the left, right
    // and bottom and takes all the height left under the status panel.
    validationRect->SetAnchors({0, 0}, {1, 1});
    validationRect->SetOffsetMin({margin, margin});
    validationRect->SetOffsetMax({-margin, -(margin + titleHeight + gap + statusHeight + gap)});
    fw::Text* validation = Field("ValidationMessages", &validationRect->Owner(), 18);

    // The watcher is made last, since it is constructed with both text fields.
    scene.CreateObject("ContentWatcher")->AddComponent<ContentWatcher>(status, validation);
}

} // namespace kestal
