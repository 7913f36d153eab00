/*
 * Maps card effects to the names their templates are loaded by and registers the three template
 * groups. RemoveCardPath builds on Name, and All builds on RemoveCardPath, so an effect without a
 * path drops out of the list by itself. All only composes names and does not look at what Register
 * has done.
 */
#include "tabletop/effects/CardEffectTemplates.h"

#include "tabletop/effects/EndGameTemplates.h"
#include "tabletop/effects/RemoveCardTemplates.h"
#include "tabletop/effects/TokenEffectTemplates.h"

namespace kestal {

// The names become part of load paths, so changing one here changes the path asked for. The views
// point at string literals and stay valid for the whole run.
std::string_view CardEffectTemplates::Name(CardVFX effect) {
    switch (effect) {
    case CardVFX::CardBurn:
        return "CardBurn";
    case CardVFX::CardBlood:
        return "CardBlood";
    case CardVFX::CardBloodSplatter:
        return "CardBloodSplatter";
    case CardVFX::CardDrown:
        return "CardDrown";
    case CardVFX::CardLight:
        return "CardLight";
    case CardVFX::CardLightDramatic:
        return "CardLightDramatic";
    case CardVFX::CardSpend:
        return "CardSpend";
    case CardVFX::CardTaken:
        return "CardTaken";
    case CardVFX::CardTakenShadow:
        return "CardTakenShadow";
    case CardVFX::CardTakenShadowSlow:
        return "CardTakenShadowSlow";
    case CardVFX::CardTransformWhite:
        return "CardTransformWhite";
    case CardVFX::CardHide:
        return "CardHide";
    case CardVFX::None:
        return "None";
    }
    // Reached only by a value that matches no case, such as a number cast to CardVFX.
    return "None";
}

std::string CardEffectTemplates::RemoveCardPath(CardVFX effect) {
    // Checked before Name, which would otherwise yield a path ending in "CardHide" or "None".
    if (effect == CardVFX::CardHide || effect == CardVFX::None) {
        return {};
    }
    return RemoveCardFolder + std::string(Name(effect));
}

std::vector<std::string> CardEffectTemplates::All() {
    std::vector<std::string> all;
    // Walks the enum by number, so it covers just the values from CardBurn to None; an effect
    // numbered outside that range would be left out of the list.
    for (int i = static_cast<int>(CardVFX::CardBurn); i <= static_cast<int>(CardVFX::None); ++i) {
        // CardHide and None come back empty and are skipped here.
        if (std::string path = RemoveCardPath(static_cast<CardVFX>(i)); !path.empty()) {
            all.push_back(std::move(path));
        }
    }
    for (const std::string& ending : EndGameTemplates::Names()) {
        all.push_back(EndGameFolder + ending);
    }
    all.emplace_back(CardPing);
    all.emplace_back(SituationTokenVanish);
    return all;
}

void CardEffectTemplates::Register() {
    RemoveCardTemplates::Register();
    EndGameTemplates::Register();
    TokenEffectTemplates::Register();
}

} // namespace kestal
