/*
 * Refreshes the sign-in button from SocialManager's state: the picture on each update, the label
 * and its font only when the label id or the culture changes.
 */
#include "platform/social/GoogleBtnManager.h"

#include "content/language/LanguageTable.h"
#include "framework/GameObject.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "platform/social/SocialManager.h"
#include "platform/ui/DialogParts.h"

namespace kestal {

void GoogleBtnManager::OnUpdate() {
    SocialManager* social = SocialManager::Instance();
    if (social == nullptr)
        return;
    const bool signedIn = social->GetAuthenticated();
    if (fw::Image* picture = artwork.Get())
        picture->SetSprite(signedIn ? GPOn : GPOff);
    const std::string label = signedIn ? SignedInLabel : SignedOutLabel;
    // The text is set only when the label or the language changes, not
    // every frame.
    if (label == _locLabel && _culture == LanguageTable::TargetCulture())
        return;
    _locLabel = label;
    _culture = LanguageTable::TargetCulture();
    if (fw::Text* text = textMesh.Get()) {
        DialogParts::UseCultureFont(*text);
        text->SetText(LanguageTable::GetOrEmpty(_locLabel));
    }
}

} // namespace kestal
