#include "content/compendium/Compendium.h"
#include "content/import/ContentImporter.h"
#include "framework/Assets.h"
#include "framework/Blueprints.h"
#include "tabletop/effects/CardEffectTemplates.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

// The end of a run loads "FX/EndGame/" + the ending's animation, or
// "DramaticLight" for an ending that names none: each must exist, or the
// run would end without its light.
TEST(EndGameTemplatesTest, EveryAnimationOurEndingsNameHasATemplate) {
    fw::Assets::SetRoot(std::string(KESTAL_SOURCE_DIR) + "/resources");
    CardEffectTemplates::Register();
    Compendium compendium;
    ContentImporter("en").PopulateCompendium(compendium);
    ASSERT_FALSE(compendium.GetAllEndings().empty());
    EXPECT_TRUE(fw::Blueprints::Has("FX/EndGame/DramaticLight"));
    for (const auto& ending : compendium.GetAllEndings()) {
        if (!ending->Anim.empty()) {
            EXPECT_TRUE(fw::Blueprints::Has(CardEffectTemplates::EndGameFolder + ending->Anim))
                << ending->Id << " plays " << ending->Anim;
        }
    }
    fw::Blueprints::ResetForTests();
    fw::Assets::ResetForTests();
}

} // namespace
} // namespace kestal
