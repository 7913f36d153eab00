#pragma once

#include "content/compendium/ICompendium.h"
#include "content/compendium/IGameEntityStorage.h"
#include "content/model/ITokenReplacer.h"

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
