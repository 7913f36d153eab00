#pragma once

#include "content/model/Context.h"
#include "framework/Component.h"
#include "framework/GameObject.h"
#include "framework/Ref.h"

#include <string>
#include <string_view>

namespace kestal {

class DraggableToken;
class TabletopTokenContainer;

// The scene's store of object templates, one per kind of token, window, slot
// or note, found by the kind's type name among the framework's blueprints.
// Each kind names its template (`static constexpr const char* TemplateName`,
// its simple class name), so asking for a kind that has no registered
// template fails with the message that names it.
class PrefabFactory : public fw::Component {
public:
    // The table that receives new tokens.
    fw::Ref<TabletopTokenContainer> tabletop;

    // The factory of the scene; an ApplicationException when it has none.
    static PrefabFactory& Instance();

    // The template's name; an ApplicationException when none is registered.
    template <typename T> static std::string GetPrefab() { return CheckRegistered(T::TemplateName); }

    // A new object of the kind under the parent, at unit scale; null (with
    // the failure logged) when its template throws while it is built.
    template <typename T> static T* CreateLocally(fw::GameObject& parent) {
        fw::GameObject* made = Instantiate(GetPrefab<T>(), parent);
        return made ? made->Get<T>() : nullptr;
    }

    // The same for a kind this layer knows only by its template's name (a
    // view of a higher layer); the object, or null.
    static fw::GameObject* CreateLocally(std::string_view templateName, fw::GameObject& parent) {
        return Instantiate(CheckRegistered(templateName), parent);
    }
    // Lays a new token on the table, placed by the save location when there
    // is one; a location that cannot be applied is logged.
    static void PutOnTable(DraggableToken& token, const std::string& saveLocationInfo);

    // A new token of the kind under the destination, lying on the table and
    // placed by the save location when there is one. A location that cannot
    // be applied is logged and the token kept where it is.
    template <typename T>
    static T* CreateToken(fw::GameObject& destination, const std::string& saveLocationInfo = "") {
        T* token = CreateLocally<T>(destination);
        if (token)
            PutOnTable(*token, saveLocationInfo);
        return token;
    }

private:
    static std::string CheckRegistered(std::string_view typeName);
    static fw::GameObject* Instantiate(const std::string& templateName, fw::GameObject& parent);
};

} // namespace kestal
