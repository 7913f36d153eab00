#pragma once

#include "seams/CardVFX.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestal {

// The effect templates the game loads by name, and the names it loads them
// by. Register them once at start-up; each is built in code (see
// RemoveCardTemplates, EndGameTemplates and TokenEffectTemplates).
class CardEffectTemplates {
public:
    static constexpr const char* RemoveCardFolder = "FX/RemoveCard/";
    static constexpr const char* EndGameFolder = "FX/EndGame/";
    static constexpr const char* CardPing = "FX/CardPingEffect";
    static constexpr const char* SituationTokenVanish = "FX/SituationToken/SituationTokenVanish";

    // The name of a way to leave the table ("CardBurn").
    static std::string_view Name(CardVFX effect);
    // The template a card retiring that way plays: "FX/RemoveCard/CardBurn";
    // empty for CardHide and None, which play none.
    static std::string RemoveCardPath(CardVFX effect);
    // Every template registered here, by the name it is loaded by.
    static std::vector<std::string> All();

    static void Register();
};

} // namespace kestal
