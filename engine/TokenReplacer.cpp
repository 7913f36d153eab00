#include "engine/TokenReplacer.h"

#include "content/language/LanguageTable.h"
#include "content/services/KestalConstants.h"
#include "engine/HistoryBuilder.h"
#include "engine/ReplaceAll.h"
#include "framework/GameLog.h"

namespace kestal {

std::string TokenReplacer::PastElementLabel(LegacyEventRecordId record) const {
    const std::string id = _character.GetPastLegacyEventRecord(record).value_or("");
    if (auto element = _compendium.GetElementById(id))
        return element->Label;
    fw::GameLog::Log("Duff elementId in PastLegacyEventRecord: " + id, fw::MessageLevel::Warning);
    return "";
}

std::string TokenReplacer::ReplaceTextFor(const std::string& text) const {
    std::string name =
        _character.GetPastLegacyEventRecord(LegacyEventRecordId::LastCharacterName).value_or("");
    if (name == HistoryBuilder::DEFAULT_CHARACTER_NAME)
        name = LanguageTable::GetOrEmpty("UI_DEFAULTNAME");
    const std::string book = PastElementLabel(LegacyEventRecordId::LastBook);
    const std::string desire = PastElementLabel(LegacyEventRecordId::LastDesire);
    const std::string follower = PastElementLabel(LegacyEventRecordId::LastFollower);

    std::string replaced = ReplaceAll(text, KestalConstants::TOKEN_PREVIOUS_CHARACTER_NAME, name);
    replaced = ReplaceAll(std::move(replaced), KestalConstants::TOKEN_LAST_FOLLOWER, follower);
    replaced = ReplaceAll(std::move(replaced), KestalConstants::TOKEN_LAST_DESIRE, desire);
    return ReplaceAll(std::move(replaced), KestalConstants::TOKEN_LAST_BOOK, book);
}

} // namespace kestal
