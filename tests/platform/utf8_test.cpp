// The one UTF-8 helper of the program: decoding with U+FFFD for each
// malformed byte, encoding, checking, counting and cutting.

#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace utf8 = okv::utf8;

TEST(Utf8, DecodesWellFormedAndMalformedSequences)
{
    const char32_t R = utf8::Replacement;
    struct Case {
        std::string bytes;
        std::u32string chars;
        bool valid;
    } cases[] = {
        {"Qty", U"Qty", true},
        {"d\xC3\xA9j\xC3\xA0", U"d\u00E9j\u00E0", true},
        {"\xE2\x82\xAC" "5", U"\u20AC5", true},
        {"\xF0\x9F\x98\x80", U"\U0001F600", true},
        {"\xEF\xBF\xBD", {R}, true},                   // U+FFFD itself
        {"a\x80" "b", {'a', R, 'b'}, false},           // stray continuation byte
        {"\xC3", {R}, false},                          // cut short at the end
        {"\xE2\x82" "x", {R, R, 'x'}, false},          // cut short before another character
        {"\xC0\xAF", {R, R}, false},                   // overlong
        {"\xE0\x80\xAF", {R, R, R}, false},            // overlong, three bytes
        {"\xED\xA0\x80", {R, R, R}, false},            // a surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}, false},     // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", {R, R, R, R, R}, false},
        {"\xFF", {R}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(utf8::decode(c.bytes), c.chars);
        EXPECT_EQ(utf8::length(c.bytes), c.chars.size());
        EXPECT_EQ(utf8::isValid(c.bytes), c.valid);
        if (c.valid) {
            EXPECT_EQ(utf8::encode(c.chars), c.bytes);
        }
    }
}

TEST(Utf8, EncodesOnlyCharacters)
{
    EXPECT_EQ(utf8::encode(U"\u00E9\u20AC\U0010FFFF"), "\xC3\xA9\xE2\x82\xAC\xF4\x8F\xBF\xBF");
    std::string out;
    utf8::append(out, 0xD800);   // a surrogate is no character
    utf8::append(out, 0x110000); // nor is anything past U+10FFFF
    EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, CutsNeverInsideACharacter)
{
    struct Case {
        std::string text;
        std::size_t limit;
        std::string kept;
    } cases[] = {
        {"abc", 5, "abc"},
        {"abc", 2, "ab"},
        {"a\xC3\xA9", 2, "a"},              // é cut after its first byte
        {"a\xC3\xA9", 3, "a\xC3\xA9"},
        {"a\xE2\x82\xAC" "b", 2, "a"},
        {"a\xE2\x82\xAC" "b", 3, "a"},
        {"a\xE2\x82\xAC" "b", 4, "a\xE2\x82\xAC"},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 7, "\xF0\x9F\x98\x80"},
        {"ab\x80\x80\x80\x80", 4, "ab\x80\x80"}, // stray bytes are no character to keep whole
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8::truncate(c.text, c.limit), c.kept) << c.text << " at " << c.limit;
}
