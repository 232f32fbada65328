/*
 * Builds an RTF document as one string: a header with a single font and the size, then each
 * paragraph with its text escaped and ended by \par. Bold and underline are switched only where
 * they differ from the previous paragraph. saveRtf writes that string to a file.
 */
#include "platform/rtf_writer.h"

#include "platform/file_write.h"
#include "platform/utf8.h"

#include <cstdint>
#include <string_view>

namespace okv {

namespace {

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
    // A unit above 0x7FFF is written negative: 0xD83D becomes -10179.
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
        const char32_t cp = utf8::next(text, i);
        // Backslash and braces are RTF syntax, so they are written escaped.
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
            // Outside the BMP the character becomes a surrogate pair: U+1F600 gives 0xD83D and
            // 0xDE00, each followed by '?'.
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
    // \fs counts half-points: 8 points gives \fs16.
    out += ";}}\n\\viewkind4\\pard\\plain\\f0\\fs" + std::to_string(options.pointSize * 2) + "\n";
    // Starts plain, as \plain left it, so only changes are written.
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
        // A space ends the control word, so the text's first letter is not read as part of it.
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
