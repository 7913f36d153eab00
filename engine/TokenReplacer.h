#pragma once

#include "content/ICompendium.h"
#include "content/IGameEntityStorage.h"
#include "content/ITokenReplacer.h"

namespace kestal {

// Rewrites "#LAST_BOOK#" and the other tokens of a content text with the facts
// the previous run handed down to this character.
class TokenReplacer : public ITokenReplacer {
public:
    TokenReplacer(const IGameEntityStorage& character, const ICompendium& compendium)
        : _character(character), _compendium(compendium) {}

    std::string ReplaceTextFor(const std::string& text) const override;

private:
    std::string PastElementLabel(LegacyEventRecordId record) const;

    const IGameEntityStorage& _character;
    const ICompendium& _compendium;
};

} // namespace kestal
