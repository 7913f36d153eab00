#pragma once

#include "content/compendium/ICompendium.h"
#include "content/compendium/IGameEntityStorage.h"
#include "content/model/ITokenReplacer.h"

#include <string>

namespace kestal {

// Rewrites "#LAST_BOOK#" and the other tokens of a content text with the facts
// the previous run handed down to this character. The facts are looked up
// once, as the replacer is made: a load rewrites every recipe's and card's
// texts with the same ones.
class TokenReplacer : public ITokenReplacer {
public:
    TokenReplacer(const IGameEntityStorage& character, const ICompendium& compendium);

    std::string ReplaceTextFor(const std::string& text) const override;

private:
    std::string _previousCharacterName;
    std::string _lastBook;
    std::string _lastDesire;
    std::string _lastFollower;
};

} // namespace kestal
