/*
 * Clears process-wide state by calling each service's own reset in one fixed sequence: the frame,
 * the rest of the framework, content, rules, then saves. A static service added later needs its
 * own call here, or what one test leaves in it reaches the next.
 */
#include "tests/support/StaticServices.h"

#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "content/language/TimeStrings.h"
#include "content/model/Source.h"
#include "content/services/Config.h"
#include "content/services/KestalUtility.h"
#include "content/services/Registry.h"
#include "engine/CoroutinesManager.h"
#include "engine/RulesRandom.h"
#include "engine/SoundEffects.h"
#include "framework/App.h"
#include "framework/Assets.h"
#include "framework/Display.h"
#include "framework/GameLog.h"
#include "framework/PersistentData.h"
#include "framework/Random.h"
#include "framework/StoredSettings.h"
#include "framework/TaskHost.h"
#include "framework/audio/Audio.h"
#include "framework/gfx/ImmediateLabels.h"
#include "framework/input/NamedInputs.h"
#include "framework/ui/EventSystem.h"
#include "saves/CrossSceneState.h"
#include "saves/GameSaveManager.h"

namespace kestal::test {

void ResetStaticServices() {
    // The frame first: it stops the tasks and destroys the objects that may
    // still use the services below.
    fw::App::ResetForTests();
    fw::ResetPersistentTaskHostForTests();
    fw::EventSystem::ResetForTests();
    fw::ImmediateLabels::ResetForTests();
    fw::Audio::ResetForTests();
    fw::NamedInputs::ResetForTests();
    fw::Display::ResetForTests();
    fw::Random::ResetForTests();
    fw::Assets::ResetForTests();
    // TableOptionsStandIn::Join reads the autosave interval and grid size from here, so values
    // left by one test would shape the next one's table.
    fw::StoredSettings::ResetForTests();
    fw::PersistentData::ResetForTests();
    fw::GameLog::ResetForTests();

    // Registrations outlive the local Registry object that makes them, as in VerbSituations, so
    // without this a later test could find an earlier test's Character or Choreographer.
    Registry::ResetForTests();
    Config::ResetForTests();
    KestalUtility::ResetForTests();
    LanguageTable::ResetForTests();
    LanguageManager::ResetForTests();
    TimeStrings::ResetForTests();
    Source::ResetForTests();

    RulesRandom::ResetForTests();
    SoundEffects::ResetForTests();
    CoroutinesManager::ResetForTests();

    GameSaveManager::ResetForTests();
    CrossSceneState::ResetForTests();
}

} // namespace kestal::test
