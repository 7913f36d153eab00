// Feeds any text to the JSON reader in both key modes and checks it against
// a strict reader. Whatever the fast reader accepts, the exact reader must
// read to the same tree without a warning; where it gives up, a check that
// carries on from there must find what a check from the start finds, with
// the same budget spent. Whatever RapidJSON accepts as
// strict JSON must read to RapidJSON's tree, apart from the reader's
// documented lenient differences:
// - every scalar is text: numbers as written, true, false and null as words;
// - a repeated key keeps its first place and its last value;
// - the root must be a map or a list; a list is wrapped in a map under
//   "SimpleJSON", and an empty one reads as nothing;
// - an empty key, or nesting deeper than the reader's cap, refuses the text;
// - with lower-case keys, every key is lower-cased (ASCII) at every depth;
// - an escaped lone surrogate reads as U+FFFD.
// A crash, a sanitizer report, a disagreement or a slow read are faults.
#include "content/json/FastJsonReader.h"
#include "content/json/JsonText.h"
#include "content/json/LenientJsonReader.h"
#include "content/json/SimpleJsonImporter.h"
#include "tests/support/json/JsonRender.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <rapidjson/document.h>
#include <string>
#include <string_view>

namespace {

using namespace kestal;

// Why the reader must refuse a strict text, if it must.
enum class Expected { Tree, Refusal };

struct StrictTree {
    Expected expected = Expected::Tree;
    std::optional<JsonMap> root;
};

// RapidJSON writes an escaped lone low surrogate as its three-byte form.
// The input is checked to be UTF-8, so any such form came from an escape.
std::string WithoutSurrogates(std::string text) {
    for (std::size_t at = text.find('\xED'); at != std::string::npos; at = text.find('\xED', at + 1)) {
        const auto second = static_cast<unsigned char>(text[at + 1]);
        if (second >= 0xA0)
            text.replace(at, 3, "\xEF\xBF\xBD");
    }
    return text;
}

class StrictToLenient {
public:
    explicit StrictToLenient(bool lowerKeys) : _lowerKeys(lowerKeys) {}

    StrictTree Convert(const rapidjson::Value& document) {
        StrictTree tree;
        if (document.IsObject()) {
            tree.root = Map(document, 1);
        } else if (document.IsArray()) {
            JsonList list = List(document, 1);
            if (!list.empty()) {
                tree.root.emplace();
                tree.root->Set("SimpleJSON", JsonValue(std::move(list)));
            }
        } else {
            _refused = true;
        }
        if (_refused)
            tree = {Expected::Refusal, std::nullopt};
        return tree;
    }

private:
    JsonValue Value(const rapidjson::Value& value, std::size_t depth) {
        if (value.IsObject() || value.IsArray()) {
            if (depth > JsonText::MaxDepth) {
                _refused = true;
                return {};
            }
            return value.IsObject() ? JsonValue(Map(value, depth)) : JsonValue(List(value, depth));
        }
        if (value.IsString())
            return JsonValue(WithoutSurrogates(std::string(value.GetString(), value.GetStringLength())));
        if (value.IsBool())
            return JsonValue(value.GetBool() ? "true" : "false");
        return JsonValue("null");
    }

    JsonMap Map(const rapidjson::Value& object, std::size_t depth) {
        JsonMap map;
        for (const auto& member : object.GetObject()) {
            std::string key =
                WithoutSurrogates(std::string(member.name.GetString(), member.name.GetStringLength()));
            if (key.empty())
                _refused = true;
            if (_lowerKeys)
                JsonText::LowerAscii(key);
            map.Set(std::move(key), Value(member.value, depth + 1));
        }
        return map;
    }

    JsonList List(const rapidjson::Value& array, std::size_t depth) {
        JsonList list;
        for (const auto& item : array.GetArray())
            list.push_back(Value(item, depth + 1));
        return list;
    }

    bool _lowerKeys;
    bool _refused = false;
};

[[noreturn]] void Disagree(const char* what, bool lowerKeys, const std::optional<JsonMap>& expected,
                           const std::optional<JsonMap>& read) {
    std::fprintf(stderr, "%s (lower-case keys: %s)\nexpected: %s\nread:     %s\n", what,
                 lowerKeys ? "yes" : "no", test::Render(expected).c_str(), test::Render(read).c_str());
    std::abort();
}

struct Outcome {
    bool refused = false;
    std::optional<JsonMap> root;
};

Outcome Import(std::string_view text, bool lowerKeys) {
    try {
        return {false, SimpleJsonImporter::Import(text, lowerKeys)};
    } catch (const SimpleJsonException&) {
        return {true, std::nullopt};
    }
}

void CheckHandoverAgainstStart(std::string_view text, bool lowerKeys, const JsonHandover& handover) {
    JsonWarnings fromStart;
    LenientJsonReader::Effort startEffort;
    LenientJsonReader::Check(text, lowerKeys, fromStart, startEffort, JsonHandover{});
    JsonWarnings fromStop;
    LenientJsonReader::Effort stopEffort;
    LenientJsonReader::Check(text, lowerKeys, fromStop, stopEffort, handover);
    if (fromStop.Format(text) != fromStart.Format(text) || stopEffort.visits != startEffort.visits) {
        std::fprintf(stderr, "a check from where the fast reader stopped disagrees (lower-case keys: %s)\n",
                     lowerKeys ? "yes" : "no");
        std::abort();
    }
}

void CheckFastAgainstExact(std::string_view text, bool lowerKeys) {
    const FastJsonReader::Result fast = FastJsonReader::Read(text, lowerKeys);
    if (!fast.read) {
        CheckHandoverAgainstStart(text, lowerKeys, fast.handover);
        return;
    }
    JsonWarnings warnings;
    const std::optional<JsonMap> exact = LenientJsonReader::Read(text, lowerKeys, warnings);
    if (!warnings.Empty() || exact != fast.root)
        Disagree("the exact reader disagrees with the fast reader", lowerKeys, fast.root, exact);
}

void CheckAgainstStrict(std::string_view text, const rapidjson::Document& strict, bool lowerKeys) {
    const StrictTree expected = StrictToLenient(lowerKeys).Convert(strict);
    const Outcome outcome = Import(text, lowerKeys);
    if (outcome.refused != (expected.expected == Expected::Refusal))
        Disagree(outcome.refused ? "a strict text was refused"
                                 : "a strict text that must be refused was read",
                 lowerKeys, expected.root, outcome.root);
    if (!outcome.refused && outcome.root != expected.root)
        Disagree("a strict text reads to another tree", lowerKeys, expected.root, outcome.root);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Numbers as their text, the way the lenient reader keeps them; the
    // iterative parser, so a deep text cannot overflow RapidJSON's stack;
    // strict JSON is UTF-8.
    rapidjson::Document strict;
    strict.Parse<rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseIterativeFlag |
                 rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
    const bool isStrict = !strict.HasParseError();
    for (const bool lowerKeys : {false, true}) {
        CheckFastAgainstExact(text, lowerKeys);
        if (isStrict)
            CheckAgainstStrict(text, strict, lowerKeys);
        else
            Import(text, lowerKeys);
    }
    return 0;
}
