/*
 * Shows a character's name and profession in the panel and carries an edited name back to the
 * character. UpdateCharacterDetailsView writes outward; when an edit ends, the connection made in
 * OnEnable leads through EndChangeCharacterName to TakeName, which tells the Chronicler and then
 * the Character. OnUpdate compares the field's focus with the previous frame's to catch the moment
 * typing begins.
 */
#include "situations/statusbar/StatusBar.h"

#include "content/compendium/IGameEntityStorage.h"
#include "content/language/LanguageTable.h"
#include "content/services/Registry.h"
#include "engine/Character.h"
#include "engine/Chronicler.h"
#include "framework/ui/InputField.h"
#include "framework/ui/Text.h"
#include "situations/InterfacePieces.h"

namespace kestal {

namespace {

bool IsBlank(const std::string& text) {
    // An empty string is blank too, since the search finds nothing in it either.
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

void StatusBar::UpdateCharacterDetailsView(const IGameEntityStorage& character) {
    // Both texts are the culture's (the profession is the legacy's label,
    // a new name the invitation to tap), so they take its face.
    if (fw::InputField* name = CharacterName.Get()) {
        name->SetTextWithoutNotify(character.Name());
        if (fw::Text* shown = name->textComponent.Get()) {
            shown->SetFont(CultureFont(LanguageManager::eFontStyle::Heading));
        }
    }
    if (fw::Text* profession = CharacterProfession.Get()) {
        profession->SetText(character.Profession());
        profession->SetFont(CultureFont());
    }
}

void StatusBar::ChangeCharacterName(const std::string& newName) {
    TakeName(newName);
}

void StatusBar::EndChangeCharacterName(const std::string& newName) {
    TakeName(newName);
    const std::shared_ptr<Character> character = Registry().TryRetrieve<Character>();
    fw::InputField* name = CharacterName.Get();
    // TakeName has run by now, so an accepted name already matches. With the character called
    // "Ada" and the field left as two spaces, TakeName refuses, the texts differ and "Ada" is put
    // back.
    if (character && name && name->GetText() != character->Name()) {
        name->SetTextWithoutNotify(character->Name());
    }
}

void StatusBar::TakeName(const std::string& newName) {
    const std::shared_ptr<Character> character = Registry().TryRetrieve<Character>();
    if (!character || IsBlank(newName) || newName == character->Name()) {
        return;
    }
    if (const std::shared_ptr<Chronicler> chronicler = Registry().TryRetrieve<Chronicler>()) {
        // The chronicler hears of the change while the character still has its old name. Without a
        // chronicler the name is still set.
        chronicler->CharacterNameChanged(newName);
    }
    character->SetName(newName);
}

void StatusBar::OnEnable() {
    if (fw::InputField* name = CharacterName.Get()) {
        _ended = name->onEndEdit.Connect([this](const std::string& text) { EndChangeCharacterName(text); });
    }
}

void StatusBar::OnUpdate() {
    fw::InputField* name = CharacterName.Get();
    const bool typing = name != nullptr && name->IsFocused();
    // True only in the frame where focus arrives, so the field is not emptied again while the
    // player types.
    if (typing && !_typing && name->GetText() == LanguageTable::GetOrEmpty(TapToName)) {
        name->SetTextWithoutNotify("");
    }
    _typing = typing;
}

void StatusBar::OnDisable() {
    _ended.Disconnect();
}

} // namespace kestal
