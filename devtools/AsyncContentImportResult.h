/*
 * Carries the messages of a validation as one list, whether it is given several or a single one.
 */
#pragma once

#include "content/compendium/ContentImportMessage.h"

#include <vector>

namespace kestal {

// What one validation of the content found.
struct AsyncContentImportResult {
    explicit AsyncContentImportResult(std::vector<ContentImportMessage> messages)
        : ContentImportMessages(std::move(messages)) {}
    // The braces make a list of just this message, so readers loop the same way in both cases.
    explicit AsyncContentImportResult(ContentImportMessage message)
        : ContentImportMessages{std::move(message)} {}

    std::vector<ContentImportMessage> ContentImportMessages;
};

} // namespace kestal
