/*
 * Makes a synthetic set of game content as JSON texts in memory, sized by Counts, and optionally a
 * second set that overlays it with mock translations. Generate walks the content types in order;
 * for each, AddType asks the Builder for entries, cuts them into files and derives the overlay
 * from the finished entries. A single Dice with a fixed seed feeds all the entries, so adding,
 * removing or moving a draw changes everything generated after it. Entries refer to each other by
 * ids built from a prefix and a number, mostly wrapped to the counts so that they name something
 * that exists. WriteTo and TotalBytes then work on the finished list.
 */
#include "tests/support/content/ContentGenerator.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

namespace kestal {

namespace {

using Json = nlohmann::ordered_json;

// A small fixed generator so the set is the same on every machine.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : _state(seed) {}
    // Gives 0 to bound - 1; the bound must be above zero, since it is a divisor.
    int Below(int bound) {
        // The unsigned product wraps at 64 bits by definition, so the sequence does not depend on
        // the platform.
        _state = _state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat after short periods, so the top 31 are used.
        return static_cast<int>((_state >> 33) % static_cast<std::uint64_t>(bound));
    }

private:
    std::uint64_t _state;
};

// Words draws an index below 20, so the length of this table and that bound must change together.
const char* const syllables[] = {"ka", "ve",  "lo",  "mir", "tas", "un", "gre", "sol", "dah", "ne",
                                 "or", "pel", "qui", "ra",  "sen", "tu", "vo",  "wen", "yl",  "zo"};

std::string Words(Dice& dice, int count) {
    std::string text;
    for (int w = 0; w < count; ++w) {
        if (w > 0)
            text += ' ';
        // The count is drawn once, before the loop: one to three syllables for each word.
        for (int s = 1 + dice.Below(3); s > 0; --s)
            text += syllables[dice.Below(20)];
    }
    return text;
}

// A pseudo-translation that keeps length and shape: every ASCII letter
// becomes a Cyrillic one.
std::string Translate(const std::string& text) {
    static const char* const letters[] = {"а", "б", "в", "г", "д", "е", "ж", "з", "и", "й", "к", "л", "м",
                                          "н", "о", "п", "р", "с", "т", "у", "ф", "х", "ц", "ч", "ш", "щ"};
    std::string out;
    // Only a to z are replaced; spaces and other characters pass unchanged. "ka ve" becomes "ка
    // хд": still five characters, but nine bytes in UTF-8 instead of five, so an overlay text is
    // larger than its source.
    for (const char c : text)
        out += (c >= 'a' && c <= 'z') ? letters[c - 'a'] : std::string(1, c);
    return out;
}

bool IsTranslated(const std::string& key) {
    return key == "label" || key == "description" || key == "startdescription" || key == "drawmessages";
}

// The overlay keeps ids, translated texts and the shape of nested lists and
// maps, so entries pair by position at every depth.
Json OverlayOf(const Json& core) {
    if (core.is_array()) {
        Json list = Json::array();
        // Plain items are copied even though they need no translation, because dropping one would
        // shift the positions of those after it.
        for (const auto& item : core)
            list.push_back(item.is_structured() ? OverlayOf(item) : item);
        return list;
    }
    Json map = Json::object();
    for (const auto& [key, value] : core.items()) {
        // This must come before the IsTranslated branch, which also accepts the key: the value is
        // an object of messages by card, and reading it as a string would throw. The card ids stay
        // as keys.
        if (key == "drawmessages") {
            Json messages = Json::object();
            for (const auto& [card, message] : value.items())
                messages[card] = Translate(message.get<std::string>());
            map[key] = messages;
        } else if (IsTranslated(key)) {
            map[key] = Translate(value.get<std::string>());
        } else if (key == "id") {
            map[key] = value;
        } else if (value.is_structured()) {
            // Other plain values, such as "warmup" or "chance", are left out, while nested ones
            // are kept even when nothing in them survives: a mutation with only a filter, a target
            // and a level becomes {} and still holds its place in the list.
            map[key] = OverlayOf(value);
        }
    }
    return map;
}

std::string Id(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

// Builds one entry per call from its index and the shared dice. It keeps a reference to the
// counts, which must outlive it.
class Builder {
public:
    explicit Builder(const ContentGenerator::Counts& counts) : _counts(counts), _dice(20260427) {}

    // One element in twenty is an aspect and the rest are cards: 200 elements give aspect_0 to
    // aspect_9 and card_0 to card_189. Fewer than 20 elements would give zero aspects, and Aspect
    // would divide by zero.
    int AspectCount() const { return _counts.elements / 20; }
    // Wrapping lets callers draw from a wide fixed range without knowing the count: with 10
    // aspects, a draw of 437 means aspect_7.
    std::string Aspect(int index) const { return Id("aspect_", index % AspectCount()); }
    std::string Card(int index) const { return Id("card_", index % (_counts.elements - AspectCount())); }
    std::string Verb(int index) const { return Id("verb_", index % _counts.verbs); }

    Json Slot(const std::string& id, const std::string& verb) {
        Json slot = {{"id", id}, {"label", Words(_dice, 2)}, {"description", Words(_dice, 12)}};
        slot["required"] = {{Aspect(_dice.Below(1000)), "1"}};
        if (_dice.Below(3) == 0)
            slot["forbidden"] = {{Aspect(_dice.Below(1000)), "1"}};
        // Card slots name a verb; the slots of verbs and recipes pass an empty one and get no
        // "actionid".
        if (!verb.empty())
            slot["actionid"] = verb;
        return slot;
    }

    Json VerbEntry(int index) {
        return {{"id", Verb(index)},
                {"label", Words(_dice, 2)},
                {"description", Words(_dice, 30)},
                {"slots", Json::array({Slot("start", "")})}};
    }

    Json AspectEntry(int index) {
        return {{"id", Aspect(index)},
                {"label", Words(_dice, 2)},
                {"description", Words(_dice, 20)},
                {"isAspect", "true"}};
    }

    Json CardEntry(int index) {
        Json card = {{"id", Card(index)}, {"label", Words(_dice, 3)}, {"description", Words(_dice, 40)}};
        Json aspects = Json::object();
        // One to four draws, but an aspect drawn twice keeps only its last level, so a card can
        // end with fewer aspects than draws.
        for (int a = 1 + _dice.Below(4); a > 0; --a)
            aspects[Aspect(_dice.Below(1000))] = std::to_string(1 + _dice.Below(6));
        card["aspects"] = aspects;
        // A card decays only into one with a lower number, so decay chains cannot loop: card_5 may
        // become card_0 to card_4. The test for index 0 comes first because Below(0) would divide
        // by zero.
        if (index > 0 && _dice.Below(6) == 0) {
            card["lifetime"] = std::to_string(30 + _dice.Below(300));
            card["decayTo"] = Card(_dice.Below(index));
        }
        // The trigger's result also has a lower number, which again rules out card 0.
        if (index > 0 && _dice.Below(5) == 0)
            card["xtriggers"] = {{Aspect(_dice.Below(1000)), Card(_dice.Below(index))}};
        if (_dice.Below(8) == 0)
            card["slots"] = Json::array({Slot(Id("slot_", index), Verb(_dice.Below(1000)))});
        if (_dice.Below(10) == 0)
            card["unique"] = "true";
        return card;
    }

    Json DeckEntry(int index) {
        Json spec = Json::array();
        Json messages = Json::object();
        for (int c = 0; c < 12; ++c) {
            // The range is far wider than the usual card count and Card wraps it. A card may be
            // drawn more than once, and the spec then lists it again.
            const std::string card = Card(_dice.Below(100000));
            spec.push_back(card);
            // Draws 0, 3, 6 and 9 get a message, so each message belongs to a card in the spec; a
            // repeated card keeps the later text.
            if (c % 3 == 0)
                messages[card] = Words(_dice, 15);
        }
        return {{"id", Id("deck_", index)},        {"label", Words(_dice, 2)},
                {"description", Words(_dice, 20)}, {"spec", spec},
                {"defaultcard", Card(index)},      {"resetonexhaustion", index % 2 ? "true" : "false"},
                {"drawmessages", messages}};
    }

    Json Link(int target, bool challenge) {
        // The target wraps, so the last recipes link back to the first: with 100 recipes, target
        // 103 is recipe_3. The chance is 10 to 99.
        Json link = {{"id", Id("recipe_", target % _counts.recipes)},
                     {"chance", std::to_string(10 + _dice.Below(90))}};
        if (challenge)
            link["challenges"] = {{Aspect(_dice.Below(1000)), "base"}};
        return link;
    }

    Json RecipeEntry(int index) {
        const std::string verb = Verb(index);
        Json recipe = {{"id", Id("recipe_", index)},
                       {"label", Words(_dice, 4)},
                       {"actionid", verb},
                       {"craftable", index % 3 ? "true" : "false"},
                       {"warmup", std::to_string(10 * (1 + _dice.Below(12)))},
                       {"startdescription", Words(_dice, 35)},
                       {"description", Words(_dice, 60)}};
        recipe["requirements"] = {{Aspect(_dice.Below(1000)), std::to_string(1 + _dice.Below(4))},
                                  {Card(_dice.Below(100000)), "1"}};
        if (_dice.Below(4) == 0)
            recipe["tablereqs"] = {{Aspect(_dice.Below(1000)), "-1"}};
        recipe["effects"] = {{Card(_dice.Below(100000)), "1"}, {Card(_dice.Below(100000)), "-1"}};
        if (_dice.Below(3) == 0)
            recipe["aspects"] = {{Aspect(_dice.Below(1000)), "2"}};
        if (_dice.Below(5) == 0)
            recipe["deckeffects"] = {{Id("deck_", _dice.Below(_counts.decks)), "1"}};
        if (_dice.Below(4) == 0)
            recipe["slots"] = Json::array({Slot(Id("rslot_", index), "")});
        // Links point 1 to 50 recipes ahead, before wrapping.
        if (_dice.Below(3) == 0)
            recipe["alternativerecipes"] = Json::array({Link(index + 1 + _dice.Below(50), false)});
        Json linked = Json::array({Link(index + 1 + _dice.Below(50), _dice.Below(2) == 0)});
        if (_dice.Below(6) == 0) {
            // Link only supplies the chance here; the id is replaced at once. The "_next" ending
            // keeps the inline recipe, for instance recipe_7_next, apart from the numbered ones,
            // and its label and description reach the overlay through the nested list.
            Json inlineRecipe = Link(0, false);
            inlineRecipe["id"] = Id("recipe_", index) + "_next";
            inlineRecipe["label"] = Words(_dice, 3);
            inlineRecipe["description"] = Words(_dice, 40);
            inlineRecipe["warmup"] = "30";
            linked.push_back(inlineRecipe);
        }
        recipe["linked"] = linked;
        if (_dice.Below(8) == 0)
            recipe["mutations"] = Json::array({{{"filter", Aspect(_dice.Below(1000))},
                                                {"mutate", Aspect(_dice.Below(1000))},
                                                {"level", "1"}}});
        return recipe;
    }

    Json LegacyEntry(int index) {
        return {{"id", Id("legacy_", index)},
                {"label", Words(_dice, 3)},
                {"description", Words(_dice, 40)},
                {"startdescription", Words(_dice, 60)},
                {"image", Id("legacy_", index)},
                {"fromending", index % 2 ? Id("ending_", index) : ""},
                {"availableWithoutEndingMatch", index % 3 ? "true" : "false"},
                {"startingverbid", Verb(index)},
                {"statusbarelements", Json::array({Card(1), Card(2), Card(3), Card(4)})},
                {"effects", {{Card(index), "1"}, {Card(index + 1), "2"}}}};
    }

    Json EndingEntry(int index) {
        return {{"id", Id("ending_", index)},
                {"label", Words(_dice, 3)},
                {"description", Words(_dice, 80)},
                {"image", Id("ending_", index)},
                {"flavour", index % 4 ? "Melancholy" : "Grand"},
                {"anim", "DramaticLight"},
                {"achievement", ""}};
    }

private:
    const ContentGenerator::Counts& _counts;
    Dice _dice;
};

void AddType(std::vector<ContentGenerator::File>& files, const std::string& type, int count, int perFile,
             const std::string& culture, const std::function<Json(int)>& entry) {
    // perFile must be above zero or the loop would not advance. 25 entries at 10 a file give files
    // 00, 01 and 02 with 10, 10 and 5 entries; a count of zero gives no file.
    for (int first = 0, file = 0; first < count; first += perFile, ++file) {
        Json list = Json::array();
        for (int n = first; n < count && n < first + perFile; ++n)
            list.push_back(entry(n));
        const std::string name = type + "_" + (file < 10 ? "0" : "") + std::to_string(file);
        files.push_back({"jsonFiles/content/core/" + type + "/" + name, Json{{type, list}}.dump(2)});
        // The overlay is made from the finished list and draws no dice, so the core files are the
        // same with or without a culture. Both files share a name and differ only in the folder.
        if (!culture.empty())
            files.push_back({"jsonFiles/content/core_" + culture + "/" + type + "/" + name,
                             Json{{type, OverlayOf(list)}}.dump(2, ' ', false)});
    }
}

} // namespace

std::vector<ContentGenerator::File> ContentGenerator::Generate(const Counts& counts,
                                                               const std::string& overlayCulture) {
    // One builder serves all the types, so the order of the calls below is part of the result.
    Builder builder(counts);
    std::vector<File> files;
    const int perFile = counts.entriesPerFile;
    AddType(files, "verbs", counts.verbs, perFile, overlayCulture,
            [&](int index) { return builder.VerbEntry(index); });
    AddType(files, "elements", counts.elements, perFile, overlayCulture, [&](int index) {
        // Aspects take the first element indices, and the rest are shifted down so that cards
        // count from 0. CardEntry relies on this: an unshifted index could wrap, and a card could
        // then decay into a higher one.
        return index < builder.AspectCount() ? builder.AspectEntry(index)
                                             : builder.CardEntry(index - builder.AspectCount());
    });
    AddType(files, "decks", counts.decks, perFile, overlayCulture,
            [&](int index) { return builder.DeckEntry(index); });
    AddType(files, "recipes", counts.recipes, perFile, overlayCulture,
            [&](int index) { return builder.RecipeEntry(index); });
    AddType(files, "legacies", counts.legacies, perFile, overlayCulture,
            [&](int index) { return builder.LegacyEntry(index); });
    AddType(files, "endings", counts.endings, perFile, overlayCulture,
            [&](int index) { return builder.EndingEntry(index); });
    return files;
}

void ContentGenerator::WriteTo(const std::vector<File>& files, const std::filesystem::path& root) {
    for (const File& file : files) {
        // The paths in the list carry no extension; it is added only here.
        const std::filesystem::path path = root / (file.path + ".json");
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps line ends as they are, so the size on disk matches what TotalBytes
        // counts.
        std::ofstream(path, std::ios::binary) << file.text;
    }
}

std::size_t ContentGenerator::TotalBytes(const std::vector<File>& files, const std::string& pathPrefix) {
    std::size_t total = 0;
    // The prefix is compared as plain text: "jsonFiles/content/core" also matches the overlay
    // folders, while a closing slash limits it to the core files. An empty prefix counts
    // everything.
    for (const File& file : files)
        if (file.path.starts_with(pathPrefix))
            total += file.text.size();
    return total;
}

} // namespace kestal
