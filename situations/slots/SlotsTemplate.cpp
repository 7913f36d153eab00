/*
 * Builds object trees in code for a recipe slot, a deck view and the two slot areas of a situation
 * window. Register hands the slot and deck view builders to Blueprints under their template names;
 * BuildOngoingSlots spawns its deck views by name, so Register has to run first. Each builder
 * places pieces under the object it is given, then stores references to them in the component that
 * will use them. Overlapping pieces under one parent are made from back to front.
 */
#include "situations/slots/SlotsTemplate.h"

#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/anim/ClipPlayer.h"
#include "framework/gfx/Sprite.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/LinearLayoutGroup.h"
#include "framework/ui/RectMask.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "situations/InterfacePieces.h"
#include "situations/slots/DeckEffectView.h"
#include "situations/slots/OngoingSlotManager.h"
#include "situations/slots/RecipeSlot.h"
#include "situations/slots/RecipeSlotIcon.h"
#include "situations/slots/RecipeSlotViz.h"
#include "situations/slots/SlotGridManager.h"
#include "situations/slots/StartingSlotsManager.h"
#include "tabletop/cards/CardTemplate.h"
#include "viewkit/GraphicFader.h"
#include "viewkit/UIStyle.h"
#include "viewkit/widgets/MinimumTouchSize.h"

#include <algorithm>

namespace kestal {

namespace {

using fw::AnimatedProperty;
using fw::AnimationClip;
using fw::Curve;

// Anchors run from 0 to 1 across the parent with y pointing up, so the top edge is y = 1 and
// {0.5f, 0} is the middle of the foot.
constexpr fw::Vec2 TopLeft{0, 1};
constexpr fw::Vec2 TopRight{1, 1};

// Fades and grows in.
AnimationClip SlotShown() {
    const float end = SlotsTemplate::ShowSeconds;
    // With ShowSeconds at 0.25 the scale climbs from 0.6 to 1.04 at 0.175 s and settles at 1 at
    // 0.25 s. The alpha is full at 0.15 s, so the small overshoot is seen on an opaque slot.
    const Curve grow{{0, SlotsTemplate::HiddenScale}, {end * 0.7f, 1.04f}, {end, 1}};
    AnimationClip clip;
    clip.name = RecipeSlotViz::ShowClip;
    clip.Animate("", AnimatedProperty::GroupAlpha, Curve{{0, 0}, {end * 0.6f, 1}})
        .Animate("", AnimatedProperty::ScaleX, grow)
        .Animate("", AnimatedProperty::ScaleY, grow);
    return clip;
}

// Fades and shrinks out; its last event retires the slot. Its first pose is
// the slot at rest.
AnimationClip SlotHidden() {
    // The alpha and the scale finish at 0.2 s, the same time as the event, so the slot has faded
    // out when it is retired. An earlier event would cut the fade short.
    const float end = SlotsTemplate::HideSeconds;
    const Curve shrink{{0, 1}, {end, SlotsTemplate::HiddenScale}};
    AnimationClip clip;
    clip.name = RecipeSlotViz::HideClip;
    clip.Animate("", AnimatedProperty::GroupAlpha, Curve{{0, 1}, {end, 0}})
        .Animate("", AnimatedProperty::ScaleX, shrink)
        .Animate("", AnimatedProperty::ScaleY, shrink)
        .At(end, RecipeSlotViz::HideEndEvent);
    return clip;
}

// A round mark with its symbol; it lights up under the pointer.
fw::GameObject* Mark(const char* name, const char* symbol, fw::Colour colour, fw::GameObject& row) {
    fw::Image* disc =
        Picture(name, row, Placement::Centred({}, {SlotsTemplate::IconSize, SlotsTemplate::IconSize}),
                UIStyle::slotDefault, 0, true);
    disc->SetSprite(fw::Sprite::Circle());
    fw::Text* glyph = Caption("Symbol", disc->Owner(), Placement::Filling(),
                              {.fontSize = SlotsTemplate::IconFontSize,
                               .colour = colour,
                               .horizontal = fw::HorizontalAlign::Center,
                               .bold = true,
                               .wrap = false});
    glyph->SetText(symbol);
    auto* icon = disc->Owner().AddComponent<RecipeSlotIcon>();
    icon->image = disc;
    return &disc->Owner();
}

} // namespace

void SlotsTemplate::Register() {
    fw::Blueprints::Register(RecipeSlot::TemplateName, BuildSlot);
    fw::Blueprints::Register(DeckEffectView::TemplateName, BuildDeckView);
}

void SlotsTemplate::BuildSlot(fw::GameObject& root) {
    fw::UiRect* rect = Place(root, Placement::Centred({}, SlotSize));
    // The show and hide clips animate a group alpha, which fades the slot and its children as one;
    // this is the group they act on.
    root.AddComponent<fw::CanvasGroup>();
    auto* slot = root.AddComponent<RecipeSlot>();

    // Negative insets push the glow 10 units past each side, so behind a 140 by 216 slot it
    // measures 160 by 236. The corner radius grows by the same amount, 8 + 10 = 18, which keeps
    // its curve parallel to the rim's. It is made first so that the rim and the well cover its
    // middle.
    fw::Image* glow =
        Picture("Glow", root, Placement::Filling(-GlowSpread, -GlowSpread, -GlowSpread, -GlowSpread),
                fw::Colour::White(), SlotCornerRadius + static_cast<int>(GlowSpread));
    auto* fader = glow->Owner().AddComponent<GraphicFader>();
    fader->currentColor = UIStyle::GetGlowColor(TokenGlowColor::Default);
    glow->Owner().SetActive(false);

    // The well catches the pointer; its touch area grows to a finger's size
    // on a small or dense screen, about the slot's middle.
    Picture("TouchArea", root, Placement::Filling(), fw::Colour::Clear(), 0, true)
        ->Owner()
        .AddComponent<MinimumTouchSize>();
    Picture("Rim", root, Placement::Filling(), UIStyle::slotDefault, SlotCornerRadius);
    // Inset by 3 over the full-size rim, the well leaves a border 3 units wide. Its radius drops
    // to 8 - 3 = 5 so that the border keeps its width round the corners.
    Picture("Well", root, Placement::Filling(SlotRim, SlotRim, SlotRim, SlotRim), Well,
            SlotCornerRadius - static_cast<int>(SlotRim));
    // The box starts 6 units above the foot and is 140 - 12 = 128 wide and 86.4 tall, two fifths
    // of the slot. Text sits at its bottom, so a longer label grows upwards.
    fw::Text* label =
        Caption("Label", root,
                Placement::At({0.5f, 0}, {0, SlotRim * 2}, {SlotSize.x - 4 * SlotRim, SlotSize.y * 0.4f}),
                {.fontSize = LabelFontSize,
                 .colour = LabelColour,
                 .horizontal = fw::HorizontalAlign::Center,
                 .vertical = fw::VerticalAlign::Bottom,
                 .minFontSize = LabelMinFontSize});
    label->SetFont(CultureFont());

    // A card in the slot is drawn at the slot's size, above its label.
    fw::GameObject* holder = Piece("CardHolder", root, Placement::Centred({}, {}));
    // The holder has no size of its own, only a centre and a scale. CardScale is the smaller of
    // the two size ratios, so a card of a slightly different shape still fits inside the slot.
    holder->Get<fw::UiRect>()->SetLocalScale({CardScale, CardScale, 1});

    // Room for two marks and the gap between them: 2 * 40 + 4 = 84. The offset of a third of a
    // mark, about 13 units, moves the row up and right, out of the slot's corner.
    fw::GameObject* icons = Piece(
        "Icons", root, Placement::At(TopRight, {IconSize / 3, IconSize / 3}, {IconSize * 2 + 4, IconSize}));
    auto* row = icons->AddComponent<fw::HorizontalLayoutGroup>();
    row->spacing = 4;
    row->childAlignH = fw::HorizontalAlign::Right;
    row->childControlWidth = row->childControlHeight = false;
    fw::GameObject* greedy = Mark("GreedyIcon", "\u21D0", GreedyMark, *icons);
    fw::GameObject* consumes = Mark("ConsumingIcon", "\u2668", ConsumesMark, *icons);
    greedy->SetActive(false);
    consumes->SetActive(false);

    // The clips carry the names that RecipeSlotViz declares, so a clip is renamed there and not
    // here.
    auto* player = root.AddComponent<fw::ClipPlayer>();
    player->AddClip(SlotShown());
    player->AddClip(SlotHidden());
    auto* viz = root.AddComponent<RecipeSlotViz>();
    viz->rectTrans = rect;
    viz->slot = slot;
    viz->anim = player;

    slot->viz = viz;
    slot->SlotLabel = label;
    slot->slotGlow = fader;
    slot->slotIconHolder = icons;
    slot->GreedyIcon = greedy;
    slot->ConsumingIcon = consumes;
    slot->cardHolder = holder;
}

void SlotsTemplate::BuildDeckView(fw::GameObject& root) {
    Place(root, Placement::Centred({}, DeckSize));
    auto* view = root.AddComponent<DeckEffectView>();
    fw::Image* back = Picture("DeckBack", root, Placement::Filling(), fw::Colour::White(), 0, true);
    back->SetPreserveAspect(true);
    fw::Text* number = Caption("Quantity", root, Placement::At({1, 0}, {6, -6}, {34, 34}),
                               {.fontSize = 22,
                                .colour = UIStyle::hoverWhite,
                                .horizontal = fw::HorizontalAlign::Center,
                                .bold = true,
                                .wrap = false,
                                .minFontSize = 12});
    number->Owner().SetActive(false);
    view->deckBack = back;
    view->deckQuantity = number;
}

StartingSlotsManager* SlotsTemplate::BuildStartingSlots(fw::GameObject& parent, const Placement& placement) {
    fw::GameObject* view = Piece("StartingSlots", parent, placement);
    view->AddComponent<fw::RectMask>();
    auto* scroll = view->AddComponent<fw::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = false;
    scroll->movementType = fw::MovementType::Clamped;

    // Anchored along the whole top edge with a size of 0, the grid takes the view's width and has
    // no height yet. With the pivot at the top, it grows downwards and its first row stays put.
    fw::GameObject* grid = Piece(
        "SlotGrid", *view,
        {.anchorMin = TopLeft, .anchorMax = TopRight, .pivot = {0.5f, 1}, .position = {}, .size = {0, 0}});
    // Behind the slots: a drag in the gaps between them scrolls the grid.
    fw::Image* catcher = Picture("ClickCatcher", *grid, Placement::Filling(), fw::Colour::Clear(), 0, false);
    scroll->content = grid->Get<fw::UiRect>();

    auto* gridManager = grid->AddComponent<SlotGridManager>();
    // These replace the manager's defaults, which assume slots of 80 by 120. Four slots then need
    // 4 * 140 + 3 * 20 + 2 * 10 = 640 units of width to share a row.
    gridManager->slotSize = SlotSize;
    gridManager->margin = GridMargin;
    gridManager->spacing = GridSpacing;
    gridManager->rect = grid->Get<fw::UiRect>();
    gridManager->scrollRect = scroll;
    gridManager->clickCatcher = catcher;
    auto* manager = view->AddComponent<StartingSlotsManager>();
    manager->gridManager = gridManager;
    return manager;
}

OngoingSlotManager* SlotsTemplate::BuildOngoingSlots(fw::GameObject& parent, const Placement& placement) {
    fw::GameObject* area = Piece("OngoingSlots", parent, placement);
    auto* manager = area->AddComponent<OngoingSlotManager>();

    // The ring on the left with the time in it, the slot in the middle.
    const fw::Vec2 ringSize{CountdownRingSize, CountdownRingSize};
    // Ring, slot and decks are lifted by half the stored row, 32 units, which centres them in the
    // space above that row. In an area 300 tall that space runs from 64 to 300; its middle is 182,
    // or 150 + 32.
    fw::Image* track = Picture("CountdownTrack", *area,
                               Placement::At({0, 0.5f}, {30, StoredRowHeight / 2}, ringSize), RingTrack);
    track->SetSprite(fw::Sprite::Circle());
    fw::Image* bar = Picture("CountdownBar", track->Owner(), Placement::Filling(), UIStyle::lightBlue);
    bar->SetSprite(fw::Sprite::Circle());
    bar->SetType(fw::Image::Type::Filled);
    // The hole covers the disc but for its outer 14 units, turning it into a ring. It has to come
    // after the bar under the same parent, or the bar would hide it.
    fw::Image* hole = Picture("CountdownHole", track->Owner(), Placement::Filling(14, 14, 14, 14), Well);
    hole->SetSprite(fw::Sprite::Circle());
    fw::Text* time = Caption("CountdownText", hole->Owner(), Placement::Filling(6, 0, 6, 0),
                             {.fontSize = CountdownFontSize,
                              .horizontal = fw::HorizontalAlign::Center,
                              .bold = true,
                              .wrap = false,
                              .minFontSize = 14});
    time->SetFont(CultureFont());

    fw::GameObject* holder =
        Piece("SlotHolder", *area, Placement::Centred({SlotHolderShift, StoredRowHeight / 2}, SlotSize));
    holder->Get<fw::UiRect>()->SetLocalScale({SlotHolderScale, SlotHolderScale, 1});

    fw::GameObject* decks = Piece(
        "Decks", *area, Placement::At({1, 0.5f}, {-20, StoredRowHeight / 2}, {DeckSize.x, DeckSize.y * 2}));
    auto* column = decks->AddComponent<fw::VerticalLayoutGroup>();
    column->spacing = 8;
    column->childControlWidth = column->childControlHeight = false;
    for (int i = 0; i < DeckViews; ++i) {
        // Spawned by name, so this needs the template from Register. The views start hidden and go
        // to the manager in the column's order.
        fw::GameObject* deck = fw::Blueprints::Spawn(DeckEffectView::TemplateName, decks);
        deck->SetActive(false);
        manager->deckEffectViews.emplace_back(deck->Get<DeckEffectView>());
    }

    // Stretched along the foot of the area; the width of -40 is taken off the parent's, leaving 20
    // free at each side.
    fw::GameObject* stored = Piece("StoredCards", *area,
                                   {.anchorMin = {0, 0},
                                    .anchorMax = {1, 0},
                                    .pivot = {0.5f, 0},
                                    .position = {},
                                    .size = {-40, StoredRowHeight}});
    auto* row = stored->AddComponent<fw::HorizontalLayoutGroup>();
    row->spacing = 4;
    row->childAlignH = fw::HorizontalAlign::Center;
    row->childAlignV = fw::VerticalAlign::Middle;
    row->childControlHeight = false;

    manager->slotHolder = holder->Get<fw::UiRect>();
    manager->countdownBar = bar;
    manager->countdownText = time;
    manager->storedCardsLayout = stored;
    return manager;
}

} // namespace kestal
