#pragma once

#include "content/json/JsonAllocator.h"
#include "content/util/OrderedMap.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestal {

class JsonValue;
using JsonList = std::vector<JsonValue, JsonAllocator<JsonValue>>;
using JsonMap = OrderedMap<JsonValue, JsonAllocator<std::pair<std::string, JsonValue>>>;

// One value of a JSON text as the lenient reader returns it: a map, a list
// or a string. Numbers, booleans and null are never typed here; they stay
// the text they were written as and the caller decides what they mean.
// The maps and lists of a read live in its arena (see JsonArena); those
// built by code, and every copy, live on the heap.
class JsonValue {
public:
    JsonValue() = default;
    JsonValue(std::string text) : _value(std::move(text)) {}
    JsonValue(std::string_view text) : _value(std::string(text)) {}
    JsonValue(const char* text) : _value(std::string(text)) {}
    JsonValue(JsonList list) : _value(std::move(list)) {}
    JsonValue(JsonMap map) : _value(std::move(map)) {}

    bool IsString() const { return std::holds_alternative<std::string>(_value); }
    bool IsList() const { return std::holds_alternative<JsonList>(_value); }
    bool IsMap() const { return std::holds_alternative<JsonMap>(_value); }

    // Null when the value has another shape.
    const std::string* AsString() const { return std::get_if<std::string>(&_value); }
    std::string* AsString() { return std::get_if<std::string>(&_value); }
    const JsonList* AsList() const { return std::get_if<JsonList>(&_value); }
    JsonList* AsList() { return std::get_if<JsonList>(&_value); }
    const JsonMap* AsMap() const { return std::get_if<JsonMap>(&_value); }
    JsonMap* AsMap() { return std::get_if<JsonMap>(&_value); }

    // Turns the value into an empty map or list, built in place, for a
    // reader that fills it where it will stay, in its arena when it has one.
    JsonMap& EmplaceMap(JsonArena* arena = nullptr) {
        return _value.emplace<JsonMap>(JsonAllocator<JsonMap::Entry>(arena));
    }
    JsonList& EmplaceList(JsonArena* arena = nullptr) {
        return _value.emplace<JsonList>(JsonAllocator<JsonValue>(arena));
    }

    bool operator==(const JsonValue& other) const { return _value == other._value; }

private:
    std::variant<std::string, JsonList, JsonMap> _value;
};

} // namespace kestal
