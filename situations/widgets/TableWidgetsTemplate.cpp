/*
 * Assembles the table's small widgets from components in code and returns the one that drives
 * each. The burnt picture is registered as a named blueprint, while the log, the hover card and
 * the burner are built directly under the parent they are given. The builders also fill in the
 * references the widgets work through, such as the log's fader and lines, so a widget is wired
 * when its caller receives it.
 */
#include "situations/widgets/TableWidgetsTemplate.h"

#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/LayoutElement.h"
#include "framework/ui/LinearLayoutGroup.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "situations/InterfacePieces.h"
#include "situations/burner/TabletopImageBurner.h"
#include "situations/widgets/CardHoverDetail.h"
#include "situations/widgets/NotificationLog.h"
#include "tabletop/cards/ElementStackSimple.h"
#include "viewkit/CanvasGroupFader.h"
#include "viewkit/localised/Babelfish.h"

#include <string>

namespace kestal {

void TableWidgetsTemplate::Register() {
    fw::Blueprints::Register(BurnImageTemplate, BuildBurnImage);
}

void TableWidgetsTemplate::BuildBurnImage(fw::GameObject& root) {
    root.AddComponent<fw::UiRect>();
    root.AddComponent<fw::Image>()->raycastTarget = false;
    // The picture is built switched off, so it isn't seen until something activates it.
    root.SetActive(false);
}

NotificationLog* TableWidgetsTemplate::BuildMessageLog(fw::GameObject& canvas) {
    fw::BuildScope scope;
    // The root is sized for a full log: 760 wide and 3 * 40 = 120 high.
    fw::GameObject* root = Piece("MessageLog", canvas,
                                 Placement::At({0, 0}, LogCorner, {LogLineSize.x, LogLineSize.y * LogLines}));
    auto* log = root->AddComponent<NotificationLog>();
    // The lines and their fader sit on a child, so the fader works on that object and not on the
    // one carrying NotificationLog, whose OnUpdate does the counting.
    fw::GameObject* lines = Piece("Lines", *root, Placement::Filling());
    auto* column = lines->AddComponent<fw::VerticalLayoutGroup>();
    column->childForceExpandWidth = true;
    // With fewer than three lines active, they gather at the bottom; as AddText makes its line the
    // last sibling, the newest message is the lowest.
    column->childAlignV = fw::VerticalAlign::Bottom;
    log->fader = lines->AddComponent<CanvasGroupFader>();
    log->fader->keepActiveOnHide = true;
    for (int line = 0; line < LogLines; ++line) {
        fw::Text* text = Caption("Line" + std::to_string(line), *lines, Placement::Filling(),
                                 {.fontSize = LogFontSize,
                                  .colour = LogInk,
                                  .bold = true,
                                  .wrap = false,
                                  .minFontSize = LogMinFontSize});
        // The column takes each line's height from here, and three of them fill the root exactly.
        text->Owner().AddComponent<fw::LayoutElement>()->preferredHeight = LogLineSize.y;
        Babelfish::AddTo(*text, "");
        log->textMeshes.emplace_back(text);
    }
    return log;
}

// Returns null when the card's template can't be spawned, so callers must check the result.
CardHoverDetail* TableWidgetsTemplate::BuildHoverCard(fw::GameObject& canvas, fw::UiRect* statusBar) {
    fw::GameObject* card = fw::Blueprints::Spawn(ElementStackSimple::TemplateName, &canvas);
    if (card == nullptr) {
        return nullptr;
    }
    card->SetName("HoverCard");
    // PlaceAt multiplies by this local scale, so its screen limits fit the enlarged card: 100
    // units wide counts as 160.
    card->Get<fw::UiRect>()->SetLocalScale({HoverCardScale, HoverCardScale, 1});
    // It shows what is under the pointer, so the pointer must reach that.
    auto* group = card->AddComponent<fw::CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    auto* hover = card->AddComponent<CardHoverDetail>();
    // The template must carry an ElementStackSimple, since its label is read through this
    // reference next.
    hover->card = card->Get<ElementStackSimple>();
    // The display-only card's label takes the culture's face.
    if (fw::Text* label = hover->card->text.Get()) {
        Babelfish::AddTo(*label, "");
    }
    // May be null; PlaceAt then keeps no room for a bar.
    hover->statusBar = statusBar;
    card->SetActive(false);
    return hover;
}

TabletopImageBurner* TableWidgetsTemplate::BuildImageBurner(fw::GameObject& background) {
    fw::GameObject* root = fw::GameObject::Create("ImageBurner", &background);
    root->AddComponent<fw::UiRect>();
    auto* burner = root->AddComponent<TabletopImageBurner>();
    // The burner gets the template's name, not an object, so it must be the name that Register
    // uses.
    burner->burnImagePrefab = BurnImageTemplate;
    return burner;
}

} // namespace kestal
