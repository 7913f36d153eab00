#pragma once

namespace kestal::test {

// Puts every static service of the framework, the content, the rules and the
// saves back to its state at launch: the frame services, assets, stored
// settings, the persistent-data folder, audio, input bindings and the game
// log; config, the string table and language, time strings, the registry;
// the rules' randomness, sound sink and task hosts; the save manager and the
// between-runs state. Fixtures call it before and after each test, and set
// up what they need (a data folder, say) after it.
void ResetStaticServices();

} // namespace kestal::test
