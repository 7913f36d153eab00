/*
 * Builds elements in two passes. The first reads each entry, registers the element in the shared
 * ImportContext and hands recipes found in its inductions to the RecipeImporter. The second checks
 * decay and xtrigger targets, which may name elements further down the list and so can't be judged
 * until all are registered. Inheritance is resolved during the first pass, so a parent has to be
 * registered before its heirs are read.
 */
#include "content/import/ElementImporter.h"

#include "content/import/ContentError.h"
#include "content/import/EntryFields.h"
#include "content/import/EntryReaders.h"
#include "content/import/ImportContext.h"
#include "content/import/RecipeImporter.h"
#include "content/import/TableConversions.h"
#include "content/services/KestalConstants.h"

namespace kestal {

using K = KestalConstants;

int ElementImporter::PopulateElements(JsonList* elements) {
    if (!elements) {
        _context.LogProblem("Elements were never imported; PopulateElements failed");
        return 0;
    }
    for (JsonValue& item : *elements) {
        JsonMap* entry = item.AsMap();
        if (!entry)
            throw ContentError("An element entry should be a map");
        // These reads give defaults instead of throwing, so there is an element whose id the later
        // messages can name. An entry that is not a map does throw, and ends the import at that
        // point.
        const auto id = EntryFields::String(*entry, K::KID);
        auto element = std::make_shared<Element>(
            id.value_or(""), EntryFields::String(*entry, K::KLABEL).value_or(""),
            EntryFields::String(*entry, K::KDESCRIPTION).value_or(""),
            EntryFields::Number(*entry, K::KANIMFRAMES), EntryFields::String(*entry, K::KICON).value_or(""));
        try {
            // Registration comes last in this block, so an element with a faulty property is
            // logged and left out, and elements that inherit from it won't find it. One message is
            // logged per element, for the first fault met.
            ReadProperties(*entry, *element);
            if (element->Id.empty())
                throw ContentError("an element needs an id");
            // The first element of an id stays registered; the later one is reported and dropped.
            if (_context.Elements.Contains(element->Id))
                throw ContentError("an element with this id was read before");
            _context.Elements.Set(element->Id, element);
        } catch (const ContentError& e) {
            _context.LogProblem("Couldn't add all properties for element " + element->Id + ": " + e.what());
        }
        // This runs for a rejected element too, so its induced recipes are still passed on. For a
        // registered one the additions show in the context, which shares the same object.
        ReadInductions(*entry, *element);
    }
    return static_cast<int>(elements->size());
}

void ElementImporter::ReadProperties(const JsonMap& entry, Element& element) {
    if (entry.Contains(K::KLIFETIME))
        element.Lifetime = EntryFields::Decimal(entry, K::KLIFETIME);
    if (entry.Contains(K::KDECAYTO))
        element.DecayTo = EntryFields::Text(entry, K::KDECAYTO);
    // FlagTrue gives false for an absent key, so these assignments need no Contains test, unlike
    // Lifetime and DecayTo, whose starting values must survive.
    element.IsAspect = EntryFields::FlagTrue(entry, K::KISASPECT);
    element.IsHidden = EntryFields::FlagTrue(entry, K::KISHIDDEN);
    element.NoArtNeeded = EntryFields::FlagTrue(entry, K::KNOARTNEEDED);
    element.Resaturate = EntryFields::FlagTrue(entry, K::KRESATURATE);
    element.Unique = EntryFields::FlagTrue(entry, K::KUNIQUE);
    element.OverrideVerbIcon = EntryFields::String(entry, K::KVERBOVERRIDEICON);
    if (entry.Contains(K::KINHERITS)) {
        const std::string& parentId = EntryFields::Text(entry, K::KINHERITS);
        // When this check logs the missing parent, the element goes on without inheriting. If it
        // passes but the lookup below still finds nothing, the element is rejected.
        if (!_context.LogIfNonexistentElementId(parentId, element.Id,
                                                " (Trying to inherit from a nonexistent element)")) {
            const auto* parent = _context.Elements.Find(parentId);
            if (!parent)
                throw ContentError("'" + parentId + "' names no element to inherit from");
            // PopulateElements catches ContentError alone, so a runtime_error from InheritFrom is
            // converted to reject this element rather than end the import.
            try {
                element.InheritFrom(**parent);
            } catch (const std::runtime_error& e) {
                throw ContentError(e.what());
            }
        }
    }
    element.Aspects.CombineAspects(
        TableConversions::ReplaceConventionValues(EntryFields::Map(entry, K::KASPECTS)));
    // The group doubles as an aspect of level 1. It is added after the entry's aspects are
    // combined, so that a clash is seen and thrown instead of silently replacing the level already
    // there.
    const auto group = EntryFields::String(entry, K::KUNIQUENESSGROUP);
    if (group && !group->empty()) {
        element.UniquenessGroup = group;
        if (element.Aspects.Contains(*group))
            throw ContentError("its aspects already hold its uniqueness group " + *group);
        element.Aspects.Set(*group, 1);
    }
    // A slots list in the entry replaces the slots the element holds at this point, whereas
    // aspects are combined with those present.
    if (const JsonList* slots = EntryFields::List(entry, K::KSLOTS))
        element.ChildSlotSpecifications = EntryReaders::AddSlotsFromArrayList(*slots, _context);
    for (const auto& slot : element.ChildSlotSpecifications)
        if (slot->ForVerb.empty())
            _context.LogProblem("No actionId for a slot on " + element.Id + " with id " + slot->Id);
    if (const JsonMap* xtriggers = EntryFields::Map(entry, K::KXTRIGGERS))
        ReadXTriggers(*xtriggers, element);
}

void ElementImporter::ReadXTriggers(const JsonMap& xtriggers, Element& element) {
    // A text value is shorthand for one morph with that target; a list holds a map for each morph.
    // A value of another kind is logged and skipped, but a list item that is not a map throws and
    // costs the whole element.
    for (const auto& [catalyst, value] : xtriggers) {
        std::vector<MorphDetails> morphs;
        if (const std::string* target = value.AsString()) {
            morphs.emplace_back(*target);
        } else if (const JsonList* list = value.AsList()) {
            for (const JsonValue& item : *list) {
                const JsonMap* morph = item.AsMap();
                if (!morph)
                    throw ContentError("a morph of xtrigger " + catalyst + " should be a map");
                morphs.push_back(ReadMorph(*morph, element));
            }
        } else {
            _context.LogProblem("Can't process xtrigger " + catalyst + " in " + element.Id);
            continue;
        }
        if (element.XTriggers.Contains(catalyst))
            throw ContentError("it already has an xtrigger for " + catalyst);
        element.XTriggers.Set(catalyst, std::move(morphs));
    }
}

// Names in this table must be lower case, because the comparison folds just the entry's text.
MorphDetails ElementImporter::ReadMorph(const JsonMap& entry, const Element& element) {
    static constexpr std::pair<std::string_view, MorphEffectType> effects[] = {
        {"transform", MorphEffectType::Transform},
        {"spawn", MorphEffectType::Spawn},
        {"mutate", MorphEffectType::Mutate},
    };
    const int chance = EntryFields::Integer(entry, K::KCHANCE);
    const int level = EntryFields::Integer(entry, K::KLEVEL);
    MorphEffectType type = MorphEffectType::Transform;
    // An unknown effect is reported, and the morph stays a Transform.
    if (const auto text = EntryFields::String(entry, K::KMORPHEFFECT)) {
        bool known = false;
        for (const auto& [name, effect] : effects)
            if (EntryFields::EqualsIgnoringCase(*text, name)) {
                type = effect;
                known = true;
            }
        if (!known)
            _context.LogProblem(element.Id +
                                " has a MorphEffect specified that we don't think is right: " + *text);
    }
    // Zero stands for "not given": no chance, or "0", becomes 100 and no level becomes 1, while a
    // chance of 30 stays 30. A missing id becomes empty, which CheckTargets then looks up like any
    // other target.
    return MorphDetails(EntryFields::String(entry, K::KID).value_or(""), chance == 0 ? 100 : chance, type,
                        level == 0 ? 1 : level);
}

// The errors are caught here, so a bad induction ends the reading of those after it but leaves the
// element and the earlier inductions in place.
void ElementImporter::ReadInductions(JsonMap& entry, Element& element) {
    try {
        JsonList* inductions = EntryFields::List(entry, K::KINDUCES);
        if (!inductions)
            return;
        for (JsonValue& item : *inductions) {
            JsonMap* induction = item.AsMap();
            if (!induction)
                throw ContentError("an induction should be a map");
            // The fields are read before the same map goes to the recipe importer in changeable
            // form. Unlike in ReadMorph, a chance of 0 gets no default: it is stored as 0 and
            // reported.
            const int chance = EntryFields::Integer(*induction, K::KCHANCE);
            element.Induces.emplace_back(EntryFields::Text(*induction, K::KID), chance,
                                         EntryFields::Boolean(*induction, K::KADDITIONAL),
                                         EntryReaders::GetExpulsionDetailsIfAny(*induction));
            if (chance == 0)
                _context.LogProblem("Chance 0 or not specified in induced recipes for element " + element.Id);
            _recipes.TryAddAsInternalRecipe(*induction, nullptr);
        }
    } catch (const ContentError& e) {
        _context.LogProblem("Problem importing induced recipes for element '" + element.Id + "' - " +
                            e.what());
    }
}

// Reports only; the element and its targets stay as read. An empty DecayTo counts as no target.
void ElementImporter::CheckTargets(const Element& element) {
    for (const auto& [catalyst, morphs] : element.XTriggers)
        for (const auto& morph : morphs)
            if (!_context.Elements.Contains(morph.Id))
                _context.LogProblem("Element " + element.Id + " specifies an invalid result (" + morph.Id +
                                    ") for xtrigger " + catalyst);
    if (element.DecayTo && !element.DecayTo->empty() && !_context.Elements.Contains(*element.DecayTo))
        _context.LogProblem("Element " + element.Id + " specifies an invalid result (" + *element.DecayTo +
                            ") for DecayTo. ");
}

void ElementImporter::ImportElements(JsonList* elements) {
    // The count covers rejected entries too. If PopulateElements throws, neither the total nor the
    // target checks are reached.
    const int count = PopulateElements(elements);
    _context.LogInfo("Total elements found: " + std::to_string(count));
    for (const auto& [_, element] : _context.Elements)
        CheckTargets(*element);
}

} // namespace kestal
