/*
 * Converts UTF-8 text to the stored forms: ASCII and Latin-1 texts as one byte per character, any
 * other text as UTF-16LE, and ANSI texts through toWindows1252.
 */
#include "xls/write_text.h"

#include "platform/code_page.h"
#include "platform/utf8.h"

#include <algorithm>

namespace okv::xls {

XlsText encodeUnicodeText(std::string_view utf8)
{
    XlsText t;
    if (utf8::isAscii(utf8)) {
        t.bytes.assign(utf8);
        t.chars = utf8.size();
        return t;
    }
    const std::u32string cps = utf8::decode(utf8);
    // One code point above 0xFF makes the whole text 16-bit.
    t.wide = std::any_of(cps.begin(), cps.end(), [](char32_t c) { return c > 0xFF; });
    if (!t.wide) {
        t.bytes.reserve(cps.size());
        for (char32_t c : cps)
            t.bytes.push_back(static_cast<char>(c));
        t.chars = cps.size();
        return t;
    }
    for (char32_t c : cps) {
        auto unit = [&t](char32_t u) {
            t.bytes.push_back(static_cast<char>(u & 0xFF));
            t.bytes.push_back(static_cast<char>((u >> 8) & 0xFF));
            ++t.chars;
        };
        if (c >= 0x10000) {
            // A code point past U+FFFF becomes two units, each counted in chars: U+1F600 gives
            // 0xD83D, then 0xDE00.
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    return t;
}

std::string encodeAnsiText(std::string_view utf8) { return toWindows1252(utf8); }

} // namespace okv::xls
