#include "xls/write_text.h"

#include <iconv.h>

#include <algorithm>
#include <mutex>

namespace okv::xls {

namespace {

bool isAscii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Windows-1252 byte of a character between U+0100 and the end of the plane,
// or 0 when the code page has none. Asks iconv once per character.
unsigned char ansiByte(char32_t cp)
{
    static std::mutex lock;
    static iconv_t cd = iconv_open("WINDOWS-1252", "UTF-32LE");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return 0;
    std::lock_guard<std::mutex> guard(lock);
    char in[4] = {static_cast<char>(cp & 0xFF), static_cast<char>((cp >> 8) & 0xFF),
                  static_cast<char>((cp >> 16) & 0xFF), static_cast<char>((cp >> 24) & 0xFF)};
    char out[8];
    char* ip = in;
    char* op = out;
    std::size_t il = sizeof in, ol = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || op - out != 1)
        return 0;
    return static_cast<unsigned char>(out[0]);
}

} // namespace

std::u32string decodeUtf8(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        int extra = c >= 0xF0 && c <= 0xF4 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : -1;
        char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : c & 0x1F;
        bool ok = extra > 0 && i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            ok = (d & 0xC0) == 0x80;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed.
        if (ok && ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
                   (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))))
            ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

XlsText encodeUnicodeText(std::string_view utf8)
{
    XlsText t;
    if (isAscii(utf8)) {
        t.bytes.assign(utf8);
        t.chars = utf8.size();
        return t;
    }
    std::u32string cps = decodeUtf8(utf8);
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
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    return t;
}

std::string encodeAnsiText(std::string_view utf8)
{
    if (isAscii(utf8))
        return std::string(utf8);
    std::string out;
    for (char32_t c : decodeUtf8(utf8)) {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.push_back(static_cast<char>(c));
        } else {
            unsigned char b = c > 0xFF ? ansiByte(c) : 0;
            out.push_back(b ? static_cast<char>(b) : '?');
        }
    }
    return out;
}

} // namespace okv::xls
