// 8-bit code pages to and from UTF-8 through iconv.

#include "platform/code_page.h"

#include <gtest/gtest.h>

TEST(CodePage, Windows1252WithAQuestionMarkForWhatItLacks)
{
    // Each pair holds UTF-8 input and the Windows-1252 bytes expected from it. As the cases show,
    // each character the page lacks becomes one '?', and malformed bytes become '?' as well.
    const std::pair<std::string, std::string> cases[] = {
        {"Qty 12", "Qty 12"},
        {"caf\xC3\xA9 \xC3\xA0 100\xC2\xA0%", "caf\xE9 \xE0 100\xA0%"},
        {"\xE2\x82\xAC" "5 \xC5\x92uvre \xE2\x80\x94", "\x80" "5 \x8Cuvre \x97"}, // the 0x80-0x9F range
        {"\xE2\x88\x9A" "2", "?2"},                                             // square root
        {"\xE6\x97\xA5\xE6\x9C\xAC", "??"},
        {"\xF0\x9F\x98\x80", "?"},
        {"a\xFF" "b\xC3", "a?b?"}, // malformed bytes
    };
    for (const auto& [utf8, cp1252] : cases)
        EXPECT_EQ(okv::toWindows1252(utf8), cp1252) << utf8;
}

TEST(CodePage, EncoderOfAnotherPage)
{
    // An encoder for code page 936, given UTF-8 input.
    okv::CodePageEncoder gbk(936);
    EXPECT_EQ(gbk.codePage(), 936);
    EXPECT_EQ(gbk.encode("\xE4\xBD\xA0\xE5\xA5\xBD \xC3\xA9"), "\xC4\xE3\xBA\xC3 \xA8\xA6");
    okv::CodePageEncoder unknown(4711);
    // An unknown page number falls back to 1252, and codePage() reports the page actually used.
    EXPECT_EQ(unknown.codePage(), 1252);
    EXPECT_EQ(unknown.encode("\xE2\x82\xAC"), "\x80");
}

TEST(CodePage, DecodesEightBitTexts)
{
    struct Case {
        int page;
        std::string bytes, utf8;
        int pageUsed;
    } cases[] = {
        {1252, "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC", 1252},
        {0, "\x8C", "\xC5\x92", 0},
        {1200, "\xE9", "\xC3\xA9", 1200},
        {1252, "a\x81" "b", "a\xEF\xBF\xBD" "b", 1252}, // a byte the page leaves undefined
        {10000, "\x8E", "\xC3\xA9", 10000},
        {0x8000, "\x8E", "\xC3\xA9", 0x8000},
        {936, "\xC4\xE3\xBA\xC3", "\xE4\xBD\xA0\xE5\xA5\xBD", 936},
        {936, "\xC4\xE3\xBA", "\xE4\xBD\xA0\xEF\xBF\xBD", 936}, // a character cut short
        {1251, "\xCF\xF0\xE8", "\xD0\x9F\xD1\x80\xD0\xB8", 1251},
        {4711, "\xE9", "\xC3\xA9", 1252}, // unknown page
    };
    for (const auto& c : cases) {
        // A fresh decoder for each case, so no state carries over between cases.
        okv::CodePageDecoder d;
        d.setCodePage(c.page);
        // The output starts non-empty, so the check shows that append() adds after what is already
        // there.
        std::string out = "<";
        d.append(out, c.bytes);
        EXPECT_EQ(out, "<" + c.utf8) << c.page;
        // The page used differs from the one asked for only for the unknown page 4711, which falls
        // back to 1252.
        EXPECT_EQ(d.codePage(), c.pageUsed);
    }
}
