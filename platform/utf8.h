#pragma once
// UTF-8, the form of every text inside the program: decoding one character at
// a time, encoding, checking, counting and cutting without splitting a
// character. A malformed sequence (a stray continuation byte, a sequence cut
// short, an overlong form, a surrogate, a value past U+10FFFF) reads as one
// U+FFFD and takes one byte, so decoding always moves on.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace okv::utf8 {

inline constexpr char32_t Replacement = 0xFFFD;

// A byte that continues a sequence (10xxxxxx).
constexpr bool isContinuation(unsigned char b) noexcept { return (b & 0xC0) == 0x80; }

// Decodes the character at s[i] (i < s.size()) and moves i past it.
constexpr char32_t next(std::string_view s, std::size_t& i) noexcept
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    std::size_t len = 0;
    char32_t cp = 0, min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, cp = b0 & 0x1Fu, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0Fu, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, cp = b0 & 0x07u, min = 0x10000;
    } else {
        ++i;
        return Replacement;
    }
    if (s.size() - i < len) {
        ++i;
        return Replacement;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const unsigned char b = byte(i + k);
        if (!isContinuation(b)) {
            ++i;
            return Replacement;
        }
        cp = (cp << 6) | (b & 0x3Fu);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return Replacement;
    }
    i += len;
    return cp;
}

// Appends one character; a surrogate or a value past U+10FFFF appends U+FFFD.
inline void append(std::string& out, char32_t cp)
{
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = Replacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        const char b[2] = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        out.append(b, 2);
    } else if (cp < 0x10000) {
        const char b[3] = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                           static_cast<char>(0x80 | (cp & 0x3F))};
        out.append(b, 3);
    } else {
        const char b[4] = {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
                           static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
        out.append(b, 4);
    }
}

inline std::string encode(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        append(out, c);
    return out;
}

inline std::u32string decode(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();)
        out.push_back(next(s, i));
    return out;
}

// Whether the text is well-formed UTF-8 (a U+FFFD written out counts as well-formed).
constexpr bool isValid(std::string_view s) noexcept
{
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t at = i;
        if (next(s, i) == Replacement && i - at == 1)
            return false;
    }
    return true;
}

inline bool isAscii(std::string_view s) noexcept
{
    // Eight bytes at a time: no byte has its top bit set.
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        if (w & 0x8080808080808080ull)
            return false;
    }
    for (; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return false;
    return true;
}

// Number of characters, malformed bytes counted one each.
constexpr std::size_t length(std::string_view s) noexcept
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n)
        next(s, i);
    return n;
}

// The bytes of the character starting at s[i]: 1 for ASCII and for a byte
// that does not start a well-formed sequence.
constexpr std::size_t sequenceLength(std::string_view s, std::size_t i) noexcept
{
    std::size_t j = i;
    next(s, j);
    return j - i;
}

// The longest beginning of `s` of at most `maxBytes` bytes that does not end
// inside a character: a character cut by the limit is left out whole.
constexpr std::string_view truncate(std::string_view s, std::size_t maxBytes) noexcept
{
    if (s.size() <= maxBytes)
        return s;
    std::size_t n = maxBytes;
    // At most three continuation bytes belong to one lead byte.
    std::size_t lead = n;
    while (lead > 0 && n - lead < 3 && isContinuation(static_cast<unsigned char>(s[lead])))
        --lead;
    if (lead < n) {
        std::size_t end = lead;
        next(s, end);
        if (end > n) // the character at `lead` runs past the limit
            n = lead;
    }
    return s.substr(0, n);
}

} // namespace okv::utf8
