#pragma once

#include "content/model/AspectsDictionary.h"
#include "framework/Component.h"
#include "framework/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace kestal {

// Several aspect dictionaries in one row, each after its own prefix mark
// (a slot's required aspects, then its forbidden ones).
class AspectSetsDisplay : public fw::Component {
public:
    bool isWithinDetailsWindow = false;
    bool hideIfEmpty = false;
    bool hasBrightBackground = false;
    // The template of each set's prefix, by set index; empty for none.
    std::vector<std::string> setPrefixes;
    // Where the prefixes and frames go; this object when unset.
    fw::Ref<fw::GameObject> aspectsDisplay;

    // Keeps the set at that index (the sets before it stay as they are, or
    // empty) and shows every set again.
    void AddAspectSet(int setIndex, const IAspectsDictionary& aspects);
    // Empties the row and forgets the sets; the display stays shown unless
    // it hides when empty.
    void Clear();

private:
    fw::GameObject& Row() const;
    void DestroyRow();
    void RebuildAspectsDisplay();

    std::vector<std::optional<AspectsDictionary>> _aspectSets;
};

} // namespace kestal
