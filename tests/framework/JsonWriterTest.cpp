/*
 * Pins the exact text that JsonWriter::Write produces: key order, number form, string escapes,
 * repair of broken UTF-8 and indentation.
 */
#include "framework/JsonWriter.h"

#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

using nlohmann::ordered_json;

TEST(JsonWriterTest, KeepsKeyOrderAndWritesFloatsShort) {
    ordered_json document;
    // Widened to double, 0.1f is 0.10000000149011612, yet it has to come out as 0.1, just like the
    // double below.
    document["zeta"] = 0.1f;
    document["alpha"] = 0.1;
    document["count"] = 3;
    document["flag"] = false;
    document["list"] = ordered_json::array({1.5f, nullptr, "x"});
    EXPECT_EQ(JsonWriter::Write(document),
              R"({"zeta":0.1,"alpha":0.1,"count":3,"flag":false,"list":[1.5,null,"x"]})");
}

TEST(JsonWriterTest, UsesOnlyTheEscapesOurReaderKnows) {
    ordered_json document;
    // Backspace, form feed and the control character 1 are dropped instead of escaped, and the
    // slash stays plain.
    document["text"] = std::string("a\"b\\c\nd\re\tf\bg\fh") + '\x01' + "/i";
    EXPECT_EQ(JsonWriter::Write(document), R"({"text":"a\"b\\c\nd\re\tfgh/i"})");
}

TEST(JsonWriterTest, ReplacesInvalidUtf8AndKeepsValidText) {
    // The lone C3 lacks its second byte and FF never occurs in UTF-8; each becomes one U+FFFD (EF
    // BF BD).
    ordered_json document = ordered_json::array({std::string("ok \xC3\xA9 \xE4\xB8\xAD bad \xC3 end \xFF")});
    EXPECT_EQ(JsonWriter::Write(document),
              "[\"ok \xC3\xA9 \xE4\xB8\xAD bad \xEF\xBF\xBD end \xEF\xBF\xBD\"]");
}

TEST(JsonWriterTest, IndentsNestedValues) {
    ordered_json document;
    document["a"] = ordered_json::object();
    document["b"] = ordered_json::array({1});
    EXPECT_EQ(JsonWriter::Write(document, 2), "{\n  \"a\": {},\n  \"b\": [\n    1\n  ]\n}");
}

} // namespace
} // namespace kestal::fw
