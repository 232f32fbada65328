/*
 * Checks a small strict JSON parser that turns text into a `Value` tree. The tests read each
 * node's fields directly: `type`, `number`, `string`, `boolean`, `array`, and `object` in input
 * order. `find` looks a member up by key and gives nullptr when the key is absent. Anything
 * outside strict JSON throws `okv::Error` with a column in its message, and nesting is accepted to
 * depth 64 but refused at 65.
 */
#include "platform/json_lite.h"

#include "platform/error.h"

#include <gtest/gtest.h>

using okv::json::parse;
using okv::json::Value;

TEST(JsonLite, ReadsEveryKindOfValue)
{
    Value v = parse(R"( {"row":2, "neg":-1.5e2, "text":"Qty \"A\"\\\/\n\u00e9\ud83d\ude00", "ok":true,
                         "no":false, "nothing":null, "w":[1,2,3700], "f":{"bold":true}, "e":[], "o":{}} )");
    ASSERT_TRUE(v.isObject());
    EXPECT_EQ(v.find("row")->number, 2);
    EXPECT_EQ(v.find("neg")->number, -150);
    EXPECT_EQ(v.find("text")->string, "Qty \"A\"\\/\n\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_TRUE(v.find("ok")->boolean);
    EXPECT_TRUE(v.find("no")->isBool());
    EXPECT_EQ(v.find("nothing")->type, Value::Type::Null);
    ASSERT_EQ(v.find("w")->array.size(), 3u);
    EXPECT_EQ(v.find("w")->array[2].number, 3700);
    EXPECT_TRUE(v.find("f")->find("bold")->boolean);
    EXPECT_TRUE(v.find("e")->array.empty());
    EXPECT_EQ(v.find("absent"), nullptr);
    EXPECT_EQ(v.object[0].key, "row"); // input order
    EXPECT_EQ(parse("\"caf\xC3\xA9\"").string, "caf\xC3\xA9");
}

TEST(JsonLite, RefusesWhatIsNotStrictJson)
{
    const char* bad[] = {
        "",           "{",          "{\"a\":1,}",  "[1,]",        "{\"a\" 1}",     "{a:1}",
        "'a'",        "01",         "1.",          ".5",          "1e",            "-",
        "+1",         "1e999",      "tru",         "nul",         "\"a",           "\"\\x\"",
        "\"\\u12\"",  "\"\\ud800\"", "\"\\udc00\"", "\"a\tb\"",    "\"\xC3\"",      "\"\xC0\xAF\"",
        "\"\xED\xA0\x80\"", "{\"a\":1}x", "{\"a\":1,\"a\":2}", "NaN",   "[1 2]",        "{\"a\":1 \"b\":2}",
    };
    for (const char* b : bad)
        EXPECT_THROW(parse(b), okv::Error) << b;
    // 65 nested brackets are refused and 64 are accepted, which puts the depth limit between them.
    std::string deep(65, '[');
    deep += std::string(65, ']');
    EXPECT_THROW(parse(deep), okv::Error);
    std::string ok(64, '[');
    ok += std::string(64, ']');
    EXPECT_NO_THROW(parse(ok));
    try {
        // Counting from 1, the characters of {"a":1,} are `{` 1, `"` 2, `a` 3, `"` 4, `:` 5, `1`
        // 6, `,` 7, so column 8 is the `}` that stands where a key was expected.
        parse("{\"a\":1,}");
    } catch (const okv::Error& e) {
        EXPECT_EQ(std::string(e.what()), "column 8: expected a key");
    }
}
