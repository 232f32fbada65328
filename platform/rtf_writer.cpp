#include "platform/rtf_writer.h"

#include "platform/file_write.h"

#include <cstdint>
#include <string_view>

namespace okv {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Decodes one UTF-8 sequence at `i`, moving `i` past it. Malformed, overlong
// and surrogate sequences give U+FFFD and consume one byte.
char32_t nextCodePoint(std::string_view s, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return Replacement;
    }
    if (i + static_cast<std::size_t>(len) > s.size()) {
        ++i;
        return Replacement;
    }
    for (int k = 1; k < len; ++k) {
        const unsigned char b = byte(i + static_cast<std::size_t>(k));
        if ((b & 0xC0) != 0x80) {
            ++i;
            return Replacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return Replacement;
    }
    i += static_cast<std::size_t>(len);
    return cp;
}

void appendHexByte(std::string& out, unsigned value)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += "\\'";
    out += hex[(value >> 4) & 0xF];
    out += hex[value & 0xF];
}

// One UTF-16 unit as \uN (N signed 16-bit, as RTF wants) and its one-character
// fallback: the Latin-1 range is the same in Windows-1252.
void appendUnicodeUnit(std::string& out, char32_t unit, char32_t fallbackFor)
{
    const int n = unit > 0x7FFF ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit);
    out += "\\u" + std::to_string(n);
    if (fallbackFor >= 0xA0 && fallbackFor <= 0xFF)
        appendHexByte(out, static_cast<unsigned>(fallbackFor));
    else
        out += '?';
}

void appendText(std::string& out, std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = nextCodePoint(text, i);
        if (cp == '\\' || cp == '{' || cp == '}') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp == '\t') {
            out += "\\tab ";
        } else if (cp < 0x20 || cp == 0x7F) {
            continue; // other control characters have no place in a paragraph
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp <= 0xFFFF) {
            appendUnicodeUnit(out, cp, cp);
        } else {
            const char32_t v = cp - 0x10000;
            appendUnicodeUnit(out, 0xD800 + (v >> 10), cp);
            appendUnicodeUnit(out, 0xDC00 + (v & 0x3FF), cp);
        }
    }
}

} // namespace

std::string toRtf(const RichText& doc, const RtfOptions& options)
{
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 ";
    appendText(out, options.fontName);
    out += ";}}\n\\viewkind4\\pard\\plain\\f0\\fs" + std::to_string(options.pointSize * 2) + "\n";
    CharStyle current;
    for (const auto& p : doc.paragraphs()) {
        bool control = false;
        if (p.style.bold != current.bold) {
            out += p.style.bold ? "\\b" : "\\b0";
            control = true;
        }
        if (p.style.underline != current.underline) {
            out += p.style.underline ? "\\ul" : "\\ulnone";
            control = true;
        }
        current = p.style;
        if (control)
            out += ' ';
        appendText(out, p.text);
        out += "\\par\n";
    }
    out += "}\n";
    return out;
}

void saveRtf(const RichText& doc, const std::string& path, const RtfOptions& options)
{
    writeFileAtomically(path, toRtf(doc, options));
}

} // namespace okv
