/*
 * Turns .xls text bytes into UTF-8. appendUtf16le joins each high and low surrogate pair into one
 * code point and passes every other unit on one by one. appendLatin1 copies runs of ASCII bytes
 * with one append and sends each byte from 0x80 up through utf8::append as a code point of its
 * own.
 */
#include "xls/read_text.h"

#include "platform/utf8.h"

namespace okv::xls {

void appendUtf16le(std::string& out, std::span<const std::uint8_t> bytes)
{
    const std::size_t n = bytes.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        char32_t u = bytes[2 * i] | (static_cast<char32_t>(bytes[2 * i + 1]) << 8);
        // A high surrogate is paired only when another unit follows and that unit is a low
        // surrogate. Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < n) {
            const char32_t lo = bytes[2 * i + 2] | (static_cast<char32_t>(bytes[2 * i + 3]) << 8);
            if (lo >= 0xDC00 && lo < 0xE000) {
                utf8::append(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
                ++i;
                continue;
            }
        }
        utf8::append(out, u); // a lone surrogate is written as U+FFFD
    }
}

void appendLatin1(std::string& out, std::span<const std::uint8_t> bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t ascii = i;
        while (ascii < bytes.size() && bytes[ascii] < 0x80)
            ++ascii;
        out.append(reinterpret_cast<const char*>(bytes.data()) + i, ascii - i);
        if (ascii < bytes.size())
            utf8::append(out, bytes[ascii++]);
        i = ascii;
    }
}

} // namespace okv::xls
