#pragma once

#include "content/model/Expulsion.h"
#include "content/util/OrderedMap.h"

#include <optional>
#include <string>

namespace kestal {

// A link from a recipe (linked or alternative) or from an element (induction)
// to another recipe. Challenges map an aspect id to a difficulty name; a link
// with challenges has its chance decided from them instead of Chance.
class LinkedRecipeDetails {
public:
    LinkedRecipeDetails(std::string id, int chance, bool additional, std::optional<Expulsion> expulsion,
                        OrderedMap<std::string> challenges = {});

    const std::string& Id() const { return _id; }
    int Chance() const { return _chance; }
    bool Additional() const { return _additional; }
    const std::optional<Expulsion>& GetExpulsion() const { return _expulsion; }
    void SetExpulsion(std::optional<Expulsion> expulsion) { _expulsion = std::move(expulsion); }
    const OrderedMap<std::string>& Challenges() const { return _challenges; }

private:
    bool _additional;
    std::string _id;
    int _chance;
    OrderedMap<std::string> _challenges;
    std::optional<Expulsion> _expulsion;
};

} // namespace kestal
