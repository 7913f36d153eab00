#pragma once

#include "content/model/AspectsDictionary.h"
#include "content/model/Element.h"
#include "content/model/SlotSpecification.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace kestal {

// The kinds of card a run can hold: an element as it comes, or carrying
// mutations. Each form keeps its aspects (its own element included, as slots
// and recipes see a card) and remembers which slots it fits, because the
// check asks the same questions for every start and every recipe.
class CardForms {
public:
    using FormId = int;

    // The form of the element with these mutations, made on first request.
    FormId FormOf(const Element& element, const AspectsDictionary& mutations);

    const Element& ElementOf(FormId form) const { return *_forms[form].element; }
    const AspectsDictionary& AspectsOf(FormId form) const { return _forms[form].aspects; }

    // A null slot is the slot of a verb without one of its own, which takes any card.
    bool Fits(const SlotSpecification* slot, FormId form);

private:
    struct Form {
        const Element* element;
        AspectsDictionary aspects;
    };

    std::vector<Form> _forms;
    std::unordered_map<std::string, FormId> _formsByKey;
    // Per slot, per form: 0 not asked yet, 1 fits, 2 refused.
    std::unordered_map<const SlotSpecification*, std::vector<char>> _fits;
};

} // namespace kestal
