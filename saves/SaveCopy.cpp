/*
 * Judges a save active by key presence alone, so an empty table or situations map still counts.
 */
#include "saves/SaveCopy.h"

#include "content/services/SaveConstants.h"

namespace kestal {

bool SaveCopy::IsActive() const {
    return IsActiveSave(Save);
}

bool IsActiveSave(const JsonMap& save) {
    return save.Contains(SaveConstants::SAVE_ELEMENTSTACKS) || save.Contains(SaveConstants::SAVE_SITUATIONS);
}

} // namespace kestal
