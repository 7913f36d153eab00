#include "content/import/ImportContext.h"

#include "content/model/Recipe.h"
#include "content/services/KestalConstants.h"

#include <algorithm>

namespace kestal {

namespace {

// Appends the parts in turn (the compiler's overlap check misreads chains
// of string additions).
std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts)
        text += part;
    return text;
}

} // namespace

void ImportContext::LogProblem(std::string problemDesc) {
    _messages.emplace_back(std::move(problemDesc), ContentImportMessage::Problem);
}

void ImportContext::LogInfo(std::string desc) {
    _messages.emplace_back(std::move(desc), ContentImportMessage::Information);
}

bool ImportContext::HasProblems() const {
    return std::any_of(_messages.begin(), _messages.end(),
                       [](const auto& message) { return message.MessageLevel > 1; });
}

bool ImportContext::LogIfNonexistentElementId(std::string_view elementId, std::string_view containerId,
                                              std::string_view context) {
    if (elementId.starts_with(KestalConstants::LEVER_PREFIX) || Elements.Contains(elementId))
        return false;
    LogProblem(Joined({"'", containerId, "' references non-existent element '", elementId, "'  ", context}));
    return true;
}

void ImportContext::IndexRecipeIds() {
    _recipeIds.clear();
    _recipeIds.reserve(Recipes.size());
    for (const auto& recipe : Recipes)
        _recipeIds.insert(recipe->Id);
}

void ImportContext::LogIfNonexistentRecipeId(const std::string& referencedId, std::string_view parentRecipeId,
                                             std::string_view context) {
    if (_recipeIds.contains(referencedId))
        return;
    LogProblem(
        Joined({"'", parentRecipeId, "' references non-existent recipe '", referencedId, "'  ", context}));
}

void ImportContext::LogIfNonexistentDeckId(std::string_view deckId, std::string_view containerId) {
    if (!DeckSpecs.Contains(deckId))
        LogProblem(Joined({"'", containerId, "' references non-existent deckSpec '", deckId, "'"}));
}

} // namespace kestal
