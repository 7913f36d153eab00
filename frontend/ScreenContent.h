#pragma once

#include "framework/Task.h"
#include "framework/TaskHost.h"

#include <memory>
#include <string>
#include <vector>

namespace kestal {

class ICompendium;

// The content the front end's screens share with the table: the registered
// compendium, or a fresh import of it in the current culture. Content the
// import refused (a message above level 1) is never registered, so no screen
// hands it on to a game.
class ScreenContent {
public:
    // The registered compendium, or null.
    static std::shared_ptr<ICompendium> Registered();
    // The culture whose content is read: the current one when it is one of
    // the game's, which alone may become part of a folder's name, else "en".
    static std::string Culture();
    // Imports the content of the culture and registers it unless refused;
    // the problems that refused it are left in problems (empty when
    // registered). Its loaders run on the host.
    static fw::Task ImportAndRegister(std::string culture, fw::TaskHost& host,
                                      std::vector<std::string>& problems);
};

} // namespace kestal
