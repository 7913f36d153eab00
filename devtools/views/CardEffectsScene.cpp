/*
 * Builds a scene for trying out card effects on a sample card, on a table made from the same
 * templates the cards use. Open registers the scene and loads it; Build then makes the table with
 * its services, the caption and the test bench. The order in Build matters: the templates must be
 * registered before BuildTable spawns the table by name, and the compendium before the sample is
 * picked from it. The bench gets its cards through a callback, one per call.
 */
#include "devtools/views/CardEffectsScene.h"

#include "content/compendium/Compendium.h"
#include "content/import/ContentImporter.h"
#include "content/services/Registry.h"
#include "devtools/console/DebugTools.h"
#include "devtools/views/FXTestController.h"
#include "engine/SituationsCatalogue.h"
#include "engine/StackManagersCatalogue.h"
#include "framework/Blueprints.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/Log.h"
#include "framework/Scene.h"
#include "framework/Scenes.h"
#include "framework/gfx/Camera.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasScaler.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "situations/InterfacePieces.h"
#include "tabletop/Choreographer.h"
#include "tabletop/PrefabFactory.h"
#include "tabletop/cards/CardTemplate.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTemplate.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/effects/CardEffectTemplates.h"
#include "tabletop/tokens/DraggableHolder.h"

#include <algorithm>

namespace kestal {

namespace {

constexpr fw::Vec2 ReferenceScreen{1280, 720};
constexpr float CaptionHeight = 72;

// The first card of the content that is not an aspect: any will do.
std::string SampleElement(const ICompendium& compendium) {
    // Content with nothing but aspects falls through to an empty id.
    for (const auto& [id, element] : compendium.GetAllElementsAsDictionary())
        if (!element->IsAspect)
            return id;
    return "";
}

// The services a card on the table reaches, as the game scene registers
// them; nothing is played, so no run is begun.
TabletopTokenContainer& BuildTable() {
    auto compendium = std::make_shared<Compendium>();
    // Messages of level 1 and below are dropped. Those above are logged as errors, but the scene
    // is still built with whatever was imported.
    for (const ContentImportMessage& message : ContentImporter().PopulateCompendium(*compendium))
        if (message.MessageLevel > 1)
            fw::GameLog::Log(message.Description, fw::MessageLevel::Error);
    Registry registry;
    registry.Register<ICompendium>(compendium);
    registry.Register<StackManagersCatalogue>(std::make_shared<StackManagersCatalogue>());
    registry.Register<SituationsCatalogue>(std::make_shared<SituationsCatalogue>());

    fw::Camera::Main()->position = {0, 0, -TabletopTemplate::DefaultCameraDistance};
    fw::GameObject* table = fw::Blueprints::Spawn(TabletopTemplate::TemplateName);
    // The holder is made on the spawned table's own drag layer, so the table has to exist first.
    registry.Register<IDraggableHolder>(
        std::make_shared<DraggableHolder>(*table->FindChild("DragLayer")->Get<fw::UiRect>()));
    auto* level = table->FindChild("TableLevel")->Get<TabletopTokenContainer>();
    // The choreographer and the prefab factory are both given this level, so it is initialised
    // before either.
    level->Initialise();
    registry.Register<Choreographer>(std::make_shared<Choreographer>(*level));
    fw::GameObject::Create("PrefabFactory")->AddComponent<PrefabFactory>()->tabletop = level;
    return *level;
}

fw::Text* BuildCaption() {
    fw::GameObject* canvas = fw::GameObject::Create("CardEffectsCanvas");
    canvas->AddComponent<fw::UiRect>();
    canvas->AddComponent<fw::Canvas>();
    auto* scaler = canvas->AddComponent<fw::CanvasScaler>();
    scaler->referenceResolution = ReferenceScreen;
    scaler->matchWidthOrHeight = 1.0f;
    // The width can be 0 because wrapping is off: the line spreads from the centre as far as its
    // text needs.
    return Caption("Caption", *canvas, Placement::At({0.5f, 1}, {0, -CaptionHeight / 2}, {0, CaptionHeight}),
                   {.fontSize = 30, .horizontal = fw::HorizontalAlign::Center, .wrap = false});
}

} // namespace

void CardEffectsScene::Register() {
    fw::Scenes::Register(Number, Name, Build);
}

bool CardEffectsScene::Open() {
    // Stops before anything is registered or loaded, so the caller stays in its current scene and
    // learns it from the result.
    if (!DebugTools::Built()) {
        fw::Log(fw::MessageLevel::Warning,
                "This build has no developer tools: the card effects are left out");
        return false;
    }
    // The load below finds the scene by name, so it must be registered by then.
    Register();
    fw::Scenes::Load(Name);
    return true;
}

std::vector<std::string> CardEffectsScene::Effects() {
    std::vector<std::string> effects = CardEffectTemplates::All();
    // The bench plays effects on a card, so the one for situation tokens is taken out of the list.
    std::erase(effects, CardEffectTemplates::SituationTokenVanish);
    return effects;
}

void CardEffectsScene::Build(fw::Scene&) {
    CardTemplate::Register();
    TabletopTemplate::Register();
    CardEffectTemplates::Register();
    TabletopTokenContainer& table = BuildTable();
    fw::Text* caption = BuildCaption();

    // A child of the table's object, so the bench goes when the table does.
    auto* bench = fw::GameObject::Create(BenchName, &table.Owner())->AddComponent<FXTestController>();
    bench->testEffects = Effects();
    // Picked once and copied into the callback, so each card made is of the same element.
    const std::string sample = SampleElement(*Registry().Retrieve<ICompendium>());
    // The bench keeps the callback, so the table is held by a reference that turns null when it is
    // gone; the callback then returns null and makes no card.
    fw::Ref<TabletopTokenContainer> onTable(&table);
    bench->makeTargetToken = [onTable, sample]() -> fw::GameObject* {
        TabletopTokenContainer* level = onTable.Get();
        ElementStackToken* card =
            level ? PrefabFactory::CreateLocally<ElementStackToken>(level->Owner()) : nullptr;
        if (!card)
            return nullptr;
        // A single fresh card, placed at the origin of its anchors.
        card->Populate(sample, 1, Source::Fresh());
        card->RectTransform().SetAnchoredPosition({0, 0});
        return &card->Owner();
    };
    bench->caption = caption;
}

} // namespace kestal
