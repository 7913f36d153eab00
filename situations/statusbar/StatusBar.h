#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"

#include <string>

namespace kestal {

namespace fw {
class InputField;
class Text;
} // namespace fw

class IGameEntityStorage;

// The character's panel: the name, which the player edits by tapping it (a
// phone raises its keyboard), and the profession. A real change of name
// goes into the chronicle and to the character when the edit ends, so that
// erasing a name to type another one and then giving up (an edit that ends
// blank) shows the whole old name again, not what was left of it.
//
// A new character is called by the invitation to tap and name it; the field
// empties when the player starts typing over that invitation, so no one has
// to erase it letter by letter on a phone.
class StatusBar : public fw::Component {
public:
    static constexpr const char* TapToName = "UI_TAP_TO_NAME";

    fw::Ref<fw::InputField> CharacterName;
    fw::Ref<fw::Text> CharacterProfession;

    void UpdateCharacterDetailsView(const IGameEntityStorage& character);
    void ChangeCharacterName(const std::string& newName);
    void EndChangeCharacterName(const std::string& newName);

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    // The name is not blank and differs from the character's: record it and
    // give it to the character.
    void TakeName(const std::string& newName);

    bool _typing = false;
    fw::Connection _ended;
};

} // namespace kestal
