/*
 * Turns four past legacy records into display text on construction and puts that text in place of
 * the matching tokens later. The character's name is recorded as text, while the book, desire and
 * follower are recorded as element ids and become labels through the compendium. Later changes to
 * the records do not reach a replacer that already exists.
 */
#include "engine/TokenReplacer.h"

#include "content/language/LanguageTable.h"
#include "content/services/KestalConstants.h"
#include "engine/HistoryBuilder.h"
#include "engine/ReplaceAll.h"
#include "framework/GameLog.h"

namespace kestal {

namespace {

std::string PastElementLabel(const IGameEntityStorage& character, const ICompendium& compendium,
                             LegacyEventRecordId record) {
    const std::string id = character.GetPastLegacyEventRecord(record).value_or("");
    if (auto element = compendium.GetElementById(id))
        return element->Label;
    // An unknown id costs a warning and an empty label, so its token is replaced by nothing.
    fw::GameLog::Log("Duff elementId in PastLegacyEventRecord: " + id, fw::MessageLevel::Warning);
    return "";
}

std::string PreviousCharacterName(const IGameEntityStorage& character) {
    std::string name =
        character.GetPastLegacyEventRecord(LegacyEventRecordId::LastCharacterName).value_or("");
    // The default name is swapped for the language table's wording, as it stands when the replacer
    // is made.
    if (name == HistoryBuilder::DEFAULT_CHARACTER_NAME)
        name = LanguageTable::GetOrEmpty("UI_DEFAULTNAME");
    return name;
}

} // namespace

TokenReplacer::TokenReplacer(const IGameEntityStorage& character, const ICompendium& compendium)
    : _previousCharacterName(PreviousCharacterName(character)),
      _lastBook(PastElementLabel(character, compendium, LegacyEventRecordId::LastBook)),
      _lastDesire(PastElementLabel(character, compendium, LegacyEventRecordId::LastDesire)),
      _lastFollower(PastElementLabel(character, compendium, LegacyEventRecordId::LastFollower)) {}

std::string TokenReplacer::ReplaceTextFor(const std::string& text) const {
    // Every token starts with '#'; most texts have none.
    if (text.find('#') == std::string::npos)
        return text;
    std::string replaced =
        ReplaceAll(text, KestalConstants::TOKEN_PREVIOUS_CHARACTER_NAME, _previousCharacterName);
    // Each pass works on the result of the one before, so the order matters only when an inserted
    // value itself holds a later token.
    replaced = ReplaceAll(std::move(replaced), KestalConstants::TOKEN_LAST_FOLLOWER, _lastFollower);
    replaced = ReplaceAll(std::move(replaced), KestalConstants::TOKEN_LAST_DESIRE, _lastDesire);
    return ReplaceAll(std::move(replaced), KestalConstants::TOKEN_LAST_BOOK, _lastBook);
}

} // namespace kestal
