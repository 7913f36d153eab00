#pragma once

#include "content/json/JsonValue.h"
#include "content/model/Element.h"

namespace kestal {

class ImportContext;
class RecipeImporter;

// Elements of the element files. Recipes defined in place in inductions are
// imported as their element is read, so they head the recipe list.
class ElementImporter {
public:
    ElementImporter(ImportContext& context, RecipeImporter& recipes) : _context(context), _recipes(recipes) {}

    // Returns the number of entries.
    int PopulateElements(JsonList* elements);
    // PopulateElements, then the checks of cross-trigger and decay targets.
    void ImportElements(JsonList* elements);

private:
    void ReadProperties(const JsonMap& entry, Element& element);
    void ReadXTriggers(const JsonMap& xtriggers, Element& element);
    MorphDetails ReadMorph(const JsonMap& entry, const Element& element);
    void ReadInductions(JsonMap& entry, Element& element);
    void CheckTargets(const Element& element);

    ImportContext& _context;
    RecipeImporter& _recipes;
};

} // namespace kestal
