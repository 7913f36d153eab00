/*
 * Builds the notifier's objects in code: the toast blueprint, the holder toasts pile up in, and
 * the two save windows. BuildWindow makes the common body for toasts and save windows alike, a
 * root that takes the taps and a child named Slide that holds what is seen. BuildToast adds the
 * size the pile reads, while BuildKeptWindow marks the window as kept, switches it off and may add
 * a continue button. Register has to run before the first toast is asked for, because the Notifier
 * spawns toasts by the registered name.
 */
#include "situations/notifier/NotifierTemplate.h"

#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/World.h"
#include "framework/anim/ClipPlayer.h"
#include "framework/ui/Button.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/LayoutElement.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "situations/InterfacePieces.h"
#include "situations/notifier/NotificationWindow.h"
#include "situations/notifier/Notifier.h"
#include "situations/notifier/ToastPile.h"
#include "viewkit/UIStyle.h"
#include "viewkit/localised/Babelfish.h"

namespace kestal {

namespace {

constexpr const char* ContinueLabel = "UI_MENU_CONTINUE";
constexpr fw::Vec2 TopRight{1, 1};

} // namespace

void NotifierTemplate::Register() {
    fw::Blueprints::Register(NotificationWindow::TemplateName, BuildToast);
}

void NotifierTemplate::BuildToast(fw::GameObject& root) {
    Place(root, Placement::Centred({}, ToastSize));
    // ToastPile takes each toast's width and height from these preferred sizes, so they have to
    // agree with the placement above.
    auto* size = root.AddComponent<fw::LayoutElement>();
    size->preferredWidth = ToastSize.x;
    size->preferredHeight = ToastSize.y;
    BuildWindow(root, Background, UIStyle::lightBlue, 0);
}

NotificationWindow* NotifierTemplate::BuildWindow(fw::GameObject& root, fw::Colour background,
                                                  fw::Colour accent, float bottomInset) {
    // The root catches the taps; the panel that slides only shows.
    auto* hit = root.AddComponent<fw::Image>();
    // Clear but still an image, so the whole root has a surface for taps while nothing of it is
    // seen.
    hit->SetColour(fw::Colour::Clear());
    fw::GameObject* slide = Piece("Slide", root, Placement::Filling());
    slide->AddComponent<fw::CanvasGroup>();
    auto* player = slide->AddComponent<fw::ClipPlayer>();
    // The rim marks each toast's edge in a pile.
    Picture("Rim", *slide, Placement::Filling(), RimColour, CornerRadius);
    // Set in by the rim's width on each side, which leaves 2 units of the rim showing. The radius
    // shrinks by the same amount, 14 to 12, so the two curves stay parallel at the corners.
    Picture("Background", *slide, Placement::Filling(RimWidth, RimWidth, RimWidth, RimWidth), background,
            CornerRadius - static_cast<int>(RimWidth));
    // A bar 8 wide along the left edge, starting 11 in and 22 short of the panel at top and
    // bottom. A radius of half its width rounds its ends fully.
    fw::Image* art = Picture("Accent", *slide,
                             {.anchorMin = {0, 0},
                              .anchorMax = {0, 1},
                              .pivot = {0, 0.5f},
                              .position = {Margin / 2, 0},
                              .size = {AccentWidth, -2 * Margin}},
                             accent, static_cast<int>(AccentWidth / 2));
    // The texts start at 11 + 8 + 22 = 41, one margin right of the accent bar.
    const float textLeft = Margin / 2 + AccentWidth + Margin;
    // Stretched across the panel, so the negative width takes off the left inset of 41 and the
    // right margin of 22: a toast 600 wide leaves 537 for the title.
    fw::Text* title = Caption("Title", *slide,
                              {.anchorMin = {0, 1},
                               .anchorMax = {1, 1},
                               .pivot = {0, 1},
                               .position = {textLeft, -Margin / 2 - 4},
                               .size = {-textLeft - Margin, TitleHeight}},
                              {.fontSize = TitleFontSize,
                               .colour = TitleColour,
                               .bold = true,
                               .wrap = false,
                               .minFontSize = TitleMinFontSize});
    // The top inset of 11 + 44 + 4 = 59 is just where the title ends, 15 down and 44 high. A
    // change to the title's offset or height has to be made in both places. The bottom inset grows
    // by bottomInset to leave room for a button.
    fw::Text* description =
        Caption("Description", *slide,
                Placement::Filling(textLeft, Margin / 2 + TitleHeight + 4, Margin, Margin / 2 + bottomInset),
                {.fontSize = DescriptionFontSize,
                 .colour = DescriptionColour,
                 .vertical = fw::VerticalAlign::Top,
                 .minFontSize = DescriptionMinFontSize});

    auto* window = root.AddComponent<NotificationWindow>();
    window->anim = player;
    window->artwork = art;
    window->SetTextFields(title, description);
    return window;
}

NotificationWindow* NotifierTemplate::BuildKeptWindow(const char* name, fw::GameObject& parent,
                                                      fw::Colour accent, bool withContinue) {
    fw::GameObject* root =
        Piece(name, parent, Placement::Centred({}, withContinue ? SaveErrorSize : SaveDeniedSize));
    // 76 + 22 = 98 is the height of the button's top edge above the panel's bottom. BuildWindow
    // adds 11 more, so the description ends clear of the button.
    const float buttonBand = withContinue ? ContinueButtonSize.y + Margin : 0;
    NotificationWindow* window = BuildWindow(*root, KeptBackground, accent, buttonBand);
    // Without this a tap would destroy the window, and the Notifier could not show it again.
    window->keptInScene = true;
    root->SetActive(false);
    if (!withContinue) {
        return window;
    }
    // The button goes inside the sliding part so that it moves with the panel. It is found by the
    // name BuildWindow gives that part, so the two must match.
    fw::GameObject* slide = root->FindChild("Slide");
    fw::Button* button = LabelledButton("ContinueButton", *slide,
                                        {.anchorMin = {1, 0},
                                         .anchorMax = {1, 0},
                                         .pivot = {1, 0},
                                         .position = {-Margin, Margin},
                                         .size = ContinueButtonSize},
                                        ButtonColour, CornerRadius,
                                        {.fontSize = DescriptionFontSize,
                                         .colour = TitleColour,
                                         .horizontal = fw::HorizontalAlign::Center,
                                         .wrap = false,
                                         .minFontSize = DescriptionMinFontSize});
    // The window stays in the scene, so its label follows the culture.
    Babelfish::AddTo(*ButtonLabel(*button), ContinueLabel, LanguageManager::eFontStyle::Button);
    return window;
}

Notifier* NotifierTemplate::Build(fw::GameObject& canvas) {
    fw::BuildScope scope;
    fw::GameObject* root = Piece("Notifier", canvas, Placement::Filling());
    auto* notifier = root->AddComponent<Notifier>();

    // The holder is one toast wide and has no height of its own; ToastPile sizes the toasts from
    // their layout elements.
    fw::GameObject* holder =
        Piece("NotificationHolder", *root, Placement::At(TopRight, HolderOffset, {ToastSize.x, 0}));
    auto* pile = holder->AddComponent<ToastPile>();
    pile->spacing = PileStep;
    notifier->notificationHolder = holder;

    // The save windows are made after the holder, and later siblings stand in front, so they cover
    // the toasts.
    NotificationWindow* error = BuildKeptWindow("SaveErrorWindow", *root, UIStyle::lightRed, true);
    notifier->saveErrorWindow = error;
    // BuildKeptWindow has already switched the window off, so the search must take in inactive
    // objects.
    notifier->continueBtnSaveError = error->Owner().GetInChildren<fw::Button>(true);
    notifier->saveDeniedWindow = BuildKeptWindow("SaveDeniedWindow", *root, UIStyle::warmWhite, false);
    return notifier;
}

} // namespace kestal
