#pragma once

#include "content/model/AspectsDictionary.h"

#include <string>
#include <vector>

namespace kestal {

// A way to start a run: its texts and art, the cards and verb it starts with,
// the status bar it shows, and when it is offered after an ending.
class Legacy {
public:
    Legacy(std::string id, std::string label, std::string description, std::string startdescription,
           std::string image, std::string fromEnding, bool availableWithoutEndingMatch,
           std::vector<std::string> excludesOnEnding, std::vector<std::string> statusBarElements,
           std::string startingVerbId);

    std::string Id;
    std::string Label;
    std::string Description;
    std::string StartDescription;
    std::string Image;
    std::string FromEnding;
    bool AvailableWithoutEndingMatch;
    AspectsDictionary Effects; // element id -> starting cards, in order
    std::vector<std::string> ExcludesOnEnding;
    std::vector<std::string> StatusBarElements;
    std::string StartingVerbId; // the default starting verb when none is given
};

} // namespace kestal
