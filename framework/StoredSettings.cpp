/*
 * Keeps typed settings in a map that is filled from a JSON file on first use and written back
 * whole after each change. The public calls lock one mutex and reach the map through Values, which
 * loads it when needed. A change sets the dirty flag before WriteFile runs, and only a successful
 * write clears it, so Save can try again after a failed one.
 */
#include "framework/StoredSettings.h"

#include "framework/Files.h"
#include "framework/JsonWriter.h"
#include "framework/Log.h"
#include "framework/PersistentData.h"

#include <map>
#include <mutex>
#include <optional>
#include <variant>

namespace kestal::fw {

namespace {

using Value = std::variant<int, float, std::string>;

// On disk: {"Key": {"int": 3}, "Other": {"string": "en"}}, so the type
// survives the round trip and a float that happens to be whole stays a float.
constexpr const char* typeNames[] = {"int", "float", "string"};

struct SettingsState {
    std::recursive_mutex mutex;
    // Empty optional means not loaded yet, while an empty map means loaded with no settings. The
    // std::less<> comparison lets a string_view be looked up without building a string.
    std::optional<std::map<std::string, Value, std::less<>>> values;
    bool dirty = false;
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

std::filesystem::path SettingsFile() {
    return PersistentData::Folder() / "settings.json";
}

// Takes an object with exactly one member whose name and value type agree. {"int": 3} gives the
// int 3 and {"float": 3} the float 3, but {"int": 3.5} gives nothing.
std::optional<Value> ReadValue(const nlohmann::json& entry) {
    if (!entry.is_object() || entry.size() != 1)
        return std::nullopt;
    auto only = entry.begin();
    const std::string& type = only.key();
    const auto& value = only.value();
    if (type == "int" && value.is_number_integer())
        return Value(value.get<int>());
    if (type == "float" && value.is_number())
        return Value(value.get<float>());
    if (type == "string" && value.is_string())
        return Value(value.get<std::string>());
    return std::nullopt;
}

std::map<std::string, Value, std::less<>> LoadFile() {
    std::map<std::string, Value, std::less<>> values;
    auto text = ReadAllText(SettingsFile());
    if (!text)
        return values;
    // With exceptions turned off, broken JSON yields a discarded value. That is not an object, so
    // it takes the same path as valid JSON of the wrong shape.
    auto document = nlohmann::json::parse(*text, nullptr, false);
    if (!document.is_object()) {
        Log(MessageLevel::Warning,
            "Stored settings are unreadable and were reset: " + SettingsFile().string());
        return values;
    }
    for (const auto& [key, entry] : document.items()) {
        // An entry that cannot be read is left out without affecting the others.
        if (auto value = ReadValue(entry))
            values.emplace(key, std::move(*value));
    }
    return values;
}

// Does not lock, so the caller must hold the mutex while it uses the returned reference.
auto& Values() {
    auto& state = State();
    if (!state.values)
        state.values = LoadFile();
    return *state.values;
}

// Call with the mutex held. The map is sorted by key and ordered_json keeps insertion order, so
// the file lists its keys in sorted order.
void WriteFile() {
    auto& state = State();
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const auto& [key, value] : Values()) {
        nlohmann::ordered_json entry;
        // The variant index picks the type name: int is 0, float 1 and string 2. The order of
        // Value and typeNames must therefore stay the same.
        const std::size_t type = value.index();
        std::visit([&](const auto& stored) { entry[typeNames[type]] = stored; }, value);
        document[key] = std::move(entry);
    }
    if (WriteFileAtomically(SettingsFile(), JsonWriter::Write(document, 2)))
        state.dirty = false;
}

// Returns a copy made under the lock, so the caller holds nothing that a later change could
// invalidate.
template <typename T> T Get(std::string_view key, T def) {
    std::lock_guard lock(State().mutex);
    auto& values = Values();
    auto found = values.find(key);
    if (found == values.end())
        return def;
    if (const T* typed = std::get_if<T>(&found->second))
        return *typed;
    return def;
}

void Set(std::string_view key, Value value) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Replaces the type along with the value: after a string is set over an int, GetInt gives its
    // default for that key.
    Values().insert_or_assign(std::string(key), std::move(value));
    state.dirty = true;
    WriteFile();
}

} // namespace

int StoredSettings::GetInt(std::string_view key, int def) {
    return Get<int>(key, def);
}

float StoredSettings::GetFloat(std::string_view key, float def) {
    return Get<float>(key, def);
}

std::string StoredSettings::GetString(std::string_view key, std::string_view def) {
    return Get<std::string>(key, std::string(def));
}

void StoredSettings::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void StoredSettings::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    // The explicit string is needed because a string_view does not convert to one implicitly.
    Set(key, std::string(value));
}

bool StoredSettings::Has(std::string_view key) {
    std::lock_guard lock(State().mutex);
    auto& values = Values();
    // True whatever the stored type, so a getter of another type can still give its default.
    return values.find(key) != values.end();
}

void StoredSettings::DeleteKey(std::string_view key) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto& values = Values();
    // Deleting a key that is not there leaves the file untouched.
    if (auto found = values.find(key); found != values.end()) {
        values.erase(found);
        state.dirty = true;
        WriteFile();
    }
}

void StoredSettings::DeleteAll() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    Values().clear();
    state.dirty = true;
    WriteFile();
}

void StoredSettings::Save() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.dirty)
        WriteFile();
}

void StoredSettings::ResetForTests() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.values.reset();
    // Cleared together with the values; otherwise the next Save would load the file just to write
    // it again.
    state.dirty = false;
}

} // namespace kestal::fw
