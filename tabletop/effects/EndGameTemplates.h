#pragma once

#include <string>
#include <vector>

namespace kestal {

// The light an ending breaks over the verb that ended the run
// ("FX/EndGame/DramaticLight" ...): the verb vanishes into a growing bloom
// with turning rays, shows again at its height, and the light dies away.
// One template for each animation our endings name, in its own colours.
class EndGameTemplates {
public:
    // The ending animations there are templates for.
    static const std::vector<std::string>& Names();
    static void Register();
};

} // namespace kestal
