#pragma once
// Whole numbers as hexadecimal text in capitals, for record identifiers and
// option bytes in messages ("Record 00FC", "[%.2X]"); std::to_chars, so the
// process locale has no say.

#include <charconv>
#include <string>

namespace okv::xls {

// At least `width` digits, zeros in front.
inline std::string hexText(unsigned value, std::size_t width)
{
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, 16);
    std::string s(buf, r.ptr);
    for (char& c : s)
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    if (s.size() < width)
        s.insert(0, width - s.size(), '0');
    return s;
}

} // namespace okv::xls
