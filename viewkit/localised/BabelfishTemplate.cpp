/*
 * A new template and a change of language end in the same refill, which writes nothing while there
 * is no text element or no template has been set.
 */
#include "viewkit/localised/BabelfishTemplate.h"

#include "content/language/LocalisedText.h"
#include "framework/ui/Text.h"

namespace kestal {

void BabelfishTemplate::SetTemplate(std::string newTemplate) {
    _template = std::move(newTemplate);
    UpdateTextFromTemplate();
}

void BabelfishTemplate::OnLanguageChanged() {
    Babelfish::OnLanguageChanged();
    UpdateTextFromTemplate();
}

void BabelfishTemplate::UpdateTextFromTemplate() {
    if (fw::Text* text = tmpText.Get(); text != nullptr && _template) {
        text->SetText(LocalisedText::FillTemplate(*_template));
    }
}

} // namespace kestal
