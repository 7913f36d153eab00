/*
 * Builds a legacy by moving each given text and list into its field. Effects is not a parameter,
 * so the starting cards have to be put in after construction.
 */
#include "content/model/Legacy.h"

#include "content/services/KestalConstants.h"

namespace kestal {

// An empty startingVerbId becomes "work", and any other text is kept as given. Both branches of
// the choice give a std::string, so the constant is copied while a given id is moved.
Legacy::Legacy(std::string id, std::string label, std::string description, std::string startdescription,
               std::string image, std::string fromEnding, bool availableWithoutEndingMatch,
               std::vector<std::string> excludesOnEnding, std::vector<std::string> statusBarElements,
               std::string startingVerbId)
    : Id(std::move(id)), Label(std::move(label)), Description(std::move(description)),
      StartDescription(std::move(startdescription)), Image(std::move(image)),
      FromEnding(std::move(fromEnding)), AvailableWithoutEndingMatch(availableWithoutEndingMatch),
      ExcludesOnEnding(std::move(excludesOnEnding)), StatusBarElements(std::move(statusBarElements)),
      StartingVerbId(startingVerbId.empty() ? KestalConstants::DEFAULT_STARTING_VERB_ID
                                            : std::move(startingVerbId)) {}

} // namespace kestal
