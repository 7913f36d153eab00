/*
 * Stores the parts of a link as given; the initializers are listed in the order the fields are
 * declared, which is the order C++ runs them in.
 */
#include "content/model/LinkedRecipeDetails.h"

namespace kestal {

LinkedRecipeDetails::LinkedRecipeDetails(std::string id, int chance, bool additional,
                                         std::optional<Expulsion> expulsion,
                                         OrderedMap<std::string> challenges)
    : _additional(additional), _id(std::move(id)), _chance(chance), _challenges(std::move(challenges)),
      _expulsion(std::move(expulsion)) {}

} // namespace kestal
