/*
 * Keeps aspect dictionaries by index and redraws the whole row from them whenever one is set. A
 * rebuild destroys everything in the row, marks and frames alike, then walks the sets in index
 * order, so the row follows the stored sets and not the order they arrived in.
 */
#include "situations/aspects/AspectSetsDisplay.h"

#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "situations/aspects/ElementFrame.h"

namespace kestal {

void AspectSetsDisplay::AddAspectSet(int setIndex, const IAspectsDictionary& aspects) {
    if (setIndex < 0) {
        return;
    }
    const auto index = static_cast<std::size_t>(setIndex);
    if (_aspectSets.size() <= index) {
        // Setting index 2 first leaves 0 and 1 without a value, and the rebuild passes over them.
        _aspectSets.resize(index + 1);
    }
    _aspectSets[index] = aspects;
    RebuildAspectsDisplay();
}

void AspectSetsDisplay::Clear() {
    DestroyRow();
    _aspectSets.clear();
    Owner().SetActive(!hideIfEmpty);
}

fw::GameObject& AspectSetsDisplay::Row() const {
    fw::GameObject* target = aspectsDisplay.Get();
    return target ? *target : Owner();
}

void AspectSetsDisplay::DestroyRow() {
    for (const auto& child : Row().Children()) {
        child->Destroy();
    }
}

void AspectSetsDisplay::RebuildAspectsDisplay() {
    DestroyRow();
    bool anyAspect = false;
    for (std::size_t index = 0; index < _aspectSets.size(); ++index) {
        const std::optional<AspectsDictionary>& set = _aspectSets[index];
        if (!set || set->empty()) {
            continue;
        }
        if (index < setPrefixes.size() && !setPrefixes[index].empty()) {
            fw::Blueprints::Spawn(setPrefixes[index], &Row());
        }
        for (const auto& [id, value] : *set) {
            anyAspect = true;
            ElementFrame::CreateForAspect(Row(), id, value, hasBrightBackground, isWithinDetailsWindow);
        }
    }
    // A display whose sets are all empty counts as empty, however many there are.
    Owner().SetActive(anyAspect || !hideIfEmpty);
}

} // namespace kestal
