/*
 * Builds record bodies for the workbook writer as little-endian byte vectors. The put helpers
 * append values and the private set and get helpers patch words in place. cellFormatXf starts from
 * default XF 15 of defaultXf and patches font, format, fill, borders, alignment and protection
 * into it, at offsets that differ between version 5 and version 8. excelColorIndex maps colour
 * ordinals to file indexes for fills and fonts, and the remaining builders turn font settings and
 * the NumberLocale into FONT data, format texts and the PALETTE.
 */
#include "xls/write_records.h"

#include "platform/error.h"
#include "platform/utf8.h"
#include "xls/write_text.h"

#include <array>
#include <cstring>

namespace okv::xls {

void putU8(Bytes& b, unsigned v) { b.push_back(static_cast<std::uint8_t>(v)); }
void putU16(Bytes& b, unsigned v)
{
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void putU32(Bytes& b, std::uint32_t v)
{
    putU16(b, v & 0xFFFF);
    putU16(b, v >> 16);
}
// The bit pattern of the double, copied with memcpy and written as eight little-endian bytes, low
// 32-bit word first.
void putF64(Bytes& b, double v)
{
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    putU32(b, static_cast<std::uint32_t>(u));
    putU32(b, static_cast<std::uint32_t>(u >> 32));
}

namespace {

// Position = colour index in the file, value = TExcelColor ordinal; a
// colour's index is the first position holding it.
constexpr std::array<std::uint8_t, ExcelColorCount> colorTable = {
    56, 63, 58, 59, 60, 61, 62, 63, 0,  39, 16, 27, 13, 26, 24, 28, 8,  11, 5,  10, 22, 12,
    31, 15, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 29, 36, 35, 34,
    37, 32, 38, 33, 21, 20, 18, 25, 17, 9,  14, 23, 4,  19, 3,  2,  1,  30, 6,  7,  64};

void setU16(Bytes& b, std::size_t at, unsigned v)
{
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
std::uint32_t getU32(const Bytes& b, std::size_t at)
{
    // The last byte is cast first because a promoted uint8_t shifted by 24 would reach the sign
    // bit of int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
void setU32(Bytes& b, std::size_t at, std::uint32_t v)
{
    setU16(b, at, v & 0xFFFF);
    setU16(b, at + 2, v >> 16);
}

// The published default palette, colours 8 to 63, except 47.
constexpr std::array<std::uint32_t, 56> palette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xE3E3E3,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

// Date and time patterns of the platform use "n" for minutes where the
// spreadsheet uses "m"; quoted parts are kept.
std::string spreadsheetDateTime(const std::string& pattern)
{
    std::string out;
    bool quoted = false;
    for (char c : pattern) {
        // Either quote character flips the one flag, so every character between two quote
        // characters keeps its n. Example: "h:nn" becomes "h:mm".
        if (c == '"' || c == '\'')
            quoted = !quoted;
        out.push_back(!quoted && (c == 'n' || c == 'N') ? 'm' : c);
    }
    return out;
}

// The currency symbol as it goes into a format: dropped when a character is
// above code 185; quoted when it holds letters or digits, which the
// spreadsheet would otherwise take for format codes.
std::string currencySymbol(const std::string& utf8)
{
    const std::u32string cps = utf8::decode(utf8);
    std::string sym;
    bool needsQuotes = false;
    for (char32_t c : cps) {
        // One code point above 185 drops the whole symbol: "€" (U+20AC) gives an empty string, and
        // so does an empty input.
        if (c > 185)
            return "";
        if (c == '"')
            continue;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
            c == ',' || c == '#' || c == '@' || c == '%' || c == ';' || c == '_' || c == '*' || c == '\\')
            needsQuotes = true;
        utf8::append(sym, c);
    }
    // Example: "kr" becomes "\"kr\"" because of its letters, while "$" stays as it is.
    if (needsQuotes && !sym.empty())
        return "\"" + sym + "\"";
    return sym;
}

} // namespace

int excelColorIndex(TExcelColor c)
{
    // xc57 appears nowhere in the table: it gets the automatic colour 64.
    for (std::size_t i = 0; i < colorTable.size(); ++i)
        if (colorTable[i] == c)
            return static_cast<int>(i);
    // Any ordinal not found in the table also gets 64, since the loop returns only on a match.
    return 64;
}

Bytes bofRecord(TXLSVersion v, unsigned type)
{
    // The version word and the 8 extra bytes are the only differences, so the body is 8 bytes in
    // version 5 and 16 in version 8.
    const bool b8 = v == xls97;
    Bytes b;
    putU16(b, b8 ? 0x0600 : 0x0500);
    putU16(b, type);
    putU16(b, b8 ? 0 : 3515); // build
    putU16(b, 1998);          // year
    if (b8) {
        putU32(b, 0); // file history
        putU32(b, 6); // lowest version
    }
    return b;
}

Bytes window1Record()
{
    Bytes b;
    // Nine 16-bit values, 18 bytes in all.
    for (unsigned v : {120u, 120u, 23820u, 15720u, 0x0038u, 0u, 0u, 1u, 600u})
        putU16(b, v);
    return b;
}

Bytes defaultXf(TXLSVersion v, int i)
{
    // Font, format, type and parent, alignment; then the used-attribute flags.
    unsigned font = (i == 1 || i == 2) ? 1 : (i == 3 || i == 4) ? 2 : 0;
    // Only XFs 1 to 4 get a font other than 0, and only XFs 1 to 14 carry the 0xF4 flags. XF 15,
    // with type 0x0001, is the one cellFormatXf builds on.
    unsigned flags = (i >= 1 && i <= 14) ? 0xF4 : 0;
    unsigned type = i == 15 ? 0x0001 : 0xFFF5;
    Bytes b;
    putU16(b, font);
    putU16(b, 0);
    putU16(b, type);
    putU8(b, 0x20);
    // The flags byte lands at offset 9 in version 8 and at offset 7 in version 5. cellFormatXf
    // relies on these offsets, and on the 0x20C0 word sitting at 18 in version 8 and at 8 in
    // version 5.
    if (v == xls97) {
        putU8(b, 0);     // rotation
        putU8(b, 0);     // indent
        putU8(b, flags); // used attributes
        putU32(b, 0);    // borders
        putU32(b, 0);
        putU16(b, 0x20C0); // pattern colours 64 and 65
    } else {
        putU8(b, flags);
        putU32(b, 0x20C0);
        putU32(b, 0);
    }
    return b;
}

Bytes biff4Xf(int i)
{
    // 0 to 14 and 16 to 20 are style XFs, 15 the default cell XF.
    Bytes b;
    putU8(b, 0);                             // font
    putU8(b, 0);                             // format
    // As in defaultXf, XF 15 gets 0x0001 and every other XF gets 0xFFF5.
    putU16(b, i == 15 ? 0x0001 : 0xFFF5);    // locked; style, parent
    putU8(b, 0x20);                          // vertical bottom
    putU8(b, (i == 0 || i == 15) ? 0 : 0xF4); // used attributes
    putU16(b, 0xCE00);                       // colours 24 and 25, no pattern
    putU32(b, 0);                            // borders
    return b;
}

Bytes cellFormatXf(TXLSVersion v, const TCellFormat& f, int k, int fontIndex)
{
    // Every field is set into the 20- or 16-byte layout of XF 15, so the offsets used below must
    // match defaultXf.
    Bytes b = defaultXf(v, 15);
    const bool b8 = v == xls97;
    const std::size_t flagsAt = b8 ? 9 : 7;
    setU16(b, 0, static_cast<unsigned>(fontIndex));
    b[flagsAt] |= 0x08;
    if (f.TextFormat != tfGeneral) {
        // Text formats map onto the built-in formats 50 to 58, so value t gives 49 + t. User
        // format k gets 59 + k, so k = 0 gives 59.
        setU16(b, 2, f.TextFormat == tfUser ? static_cast<unsigned>(59 + k) : 49u + f.TextFormat);
        b[flagsAt] |= 0x04;
    }
    const std::uint32_t fill = static_cast<std::uint32_t>(excelColorIndex(f.CellColor));
    if (fill != 64) {
        if (b8) {
            // The low 7 bits of the word at 18 held colour 64; they now hold the fill. Bit 7 is
            // kept because it belongs to the second colour, 65. The 6-bit field in bits 26 to 31
            // of the word at 14 is set to 1, with the lower 26 bits kept. Example: fill 10 makes
            // b[18] 0x8A.
            b[18] = static_cast<std::uint8_t>((b[18] & 0x80) | fill);
            setU32(b, 14, (getU32(b, 14) & 0x03FFFFFF) | (1u << 26));
        } else {
            // Version 5 keeps both fields in the one word at 8: the fill in bits 0 to 6 and the
            // value 1 in bits 16 to 21.
            std::uint32_t w = getU32(b, 8);
            w = (w & ~0x7Fu) | fill;
            w = (w & ~(0x3Fu << 16)) | (1u << 16);
            setU32(b, 8, w);
        }
        b[flagsAt] |= 0x40;
    }
    if (f.Border != 0) {
        const std::uint32_t thin = 1, black = 8;
        if (b8) {
            // Each side ORs a line style of 1 and colour index 8 into its own bit positions. The
            // words start at zero from defaultXf, so no earlier bits need clearing.
            std::uint32_t w10 = getU32(b, 10), w14 = getU32(b, 14);
            if (f.Border & cbLeft)
                w10 |= thin | (black << 16);
            if (f.Border & cbRight)
                w10 |= (thin << 4) | (black << 23);
            if (f.Border & cbTop) {
                w10 |= thin << 8;
                w14 |= black;
            }
            if (f.Border & cbBottom) {
                w10 |= thin << 12;
                w14 |= black << 7;
            }
            if (f.Border & cbDiag) {
                // Both top bits of the word at 10 are set for a diagonal, together with its colour
                // at bit 14 and its style at bit 21 of the word at 14.
                w10 |= 3u << 30;
                w14 |= (black << 14) | (thin << 21);
            }
            setU32(b, 10, w10);
            setU32(b, 14, w14);
        } else {
            // No diagonal lines in version 5.
            std::uint32_t w8 = getU32(b, 8), w12 = getU32(b, 12);
            if (f.Border & cbBottom)
                w8 |= (thin << 22) | (black << 25);
            if (f.Border & cbTop)
                w12 |= thin | (black << 9);
            if (f.Border & cbLeft)
                w12 |= (thin << 3) | (black << 16);
            if (f.Border & cbRight)
                w12 |= (thin << 6) | (black << 23);
            setU32(b, 8, w8);
            setU32(b, 12, w12);
        }
        b[flagsAt] |= 0x20;
    }
    // Horizontal alignment goes in bits 0 to 2, wrap in bit 3 and vertical alignment in bits 4 to
    // 6. Example: horizontal 2, wrap, vertical 1 gives 2 | 8 | 16 = 0x1A.
    unsigned align = (static_cast<unsigned>(f.HorizAlignment) & 7) | (f.WrapText ? 8u : 0u) |
                     ((static_cast<unsigned>(f.VertAlignment) & 7) << 4);
    if (f.HorizAlignment != chaGeneral || f.WrapText || f.VertAlignment != cvaTop)
        b[flagsAt] |= 0x10;
    // Byte 6 is always overwritten, replacing the 0x20 of the default even when the 0x10 flag
    // stays clear.
    b[6] = static_cast<std::uint8_t>(align);
    if (b8)
        b[7] = 0;
    else
        b[7] &= 0xFC; // orientation bits; the flags share the byte
    if (f.Protection != 0) {
        // The whole word at 4 is replaced. In XF 15 it held only 0x0001, so the result holds just
        // the locked and hidden bits.
        setU16(b, 4, ((f.Protection & cpLocked) ? 1u : 0u) | ((f.Protection & cpHidden) ? 2u : 0u));
        b[flagsAt] |= 0x80;
    }
    return b;
}

Bytes fontRecord(TXLSVersion v, const TExcelFont& font)
{
    if (font.Size < 1 || font.Size > 409)
        throw Error("Font size must be between 1 and 409 points");
    Bytes b;
    // The size is stored times 20: 10 points gives 200, and the upper bound 409 gives 8180.
    putU16(b, static_cast<unsigned>(font.Size * 20));
    putU16(b, ((font.Style & xfsItalic) ? 0x02u : 0u) | ((font.Style & xfsStrikeOut) ? 0x08u : 0u));
    putU16(b, static_cast<unsigned>(excelColorIndex(font.Color)));
    putU16(b, (font.Style & xfsBold) ? 700 : 400);
    putU16(b, 0); // escapement
    static constexpr unsigned underline[] = {0x00, 0x01, 0x02, 0x21, 0x22};
    // An underline value past xulDoubleAccount falls back to index 0, no underline.
    putU8(b, underline[font.Underline <= xulDoubleAccount ? font.Underline : 0]);
    putU8(b, 0); // family
    putU8(b, font.Charset);
    putU8(b, 0);
    if (v == xls97) {
        const std::u32string cps = utf8::decode(font.Name);
        std::u16string units;
        // Code points from 0x10000 up become surrogate pairs. The length byte counts 16-bit units,
        // so the 255 limit applies to units, not characters.
        for (char32_t c : cps) {
            if (c >= 0x10000) {
                units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
                units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
            } else {
                units.push_back(static_cast<char16_t>(c));
            }
        }
        if (units.size() > 255)
            throw Error("Font name is too long: " + font.Name);
        putU8(b, static_cast<unsigned>(units.size()));
        // The option byte 1 marks the name as stored in 16-bit characters.
        putU8(b, 1);
        for (char16_t u : units)
            putU16(b, u);
    } else {
        // Version 5 stores the encoded bytes after a one-byte length, so the limit is 255 bytes of
        // the encoded name.
        std::string name = encodeAnsiText(font.Name);
        if (name.size() > 255)
            throw Error("Font name is too long: " + font.Name);
        putU8(b, static_cast<unsigned>(name.size()));
        b.insert(b.end(), name.begin(), name.end());
    }
    return b;
}

std::string currencyFormatText(const NumberLocale& loc, bool decimals)
{
    const std::string n = decimals ? "#,##0.00" : "#,##0";
    const std::string s = currencySymbol(loc.currencySymbol);
    std::string pos;
    // A currencyFormat outside 1 to 3 uses the default pattern, and a negCurrFormat outside 1 to
    // 15 does the same below. Example with the default locale and decimals: "$
    // #,##0.00;($#,##0.00)".
    switch (loc.currencyFormat) {
    case 1: pos = n + " " + s; break;
    case 2: pos = s + "  " + n; break;
    case 3: pos = n + "  " + s; break;
    default: pos = s + " " + n; break;
    }
    std::string neg;
    switch (loc.negCurrFormat) {
    case 1: neg = "-" + s + n; break;
    case 2: neg = s + "-" + n; break;
    case 3: neg = s + n + "-"; break;
    case 4: neg = "(" + n + s + ")"; break;
    case 5: neg = "-" + n + s; break;
    case 6: neg = n + "-" + s; break;
    case 7: neg = n + s + "-"; break;
    case 8: neg = "-" + n + " " + s; break;
    case 9: neg = "-" + s + " " + n; break;
    case 10: neg = n + " " + s + "-"; break;
    case 11: neg = s + " " + n + "-"; break;
    case 12: neg = s + " -" + n; break;
    case 13: neg = n + "- " + s; break;
    case 14: neg = "(" + s + " " + n + ")"; break;
    case 15: neg = "(" + n + " " + s + ")"; break;
    default: neg = "(" + s + n + ")"; break;
    }
    return pos + ";" + neg;
}

std::vector<std::string> builtinFormatTexts(const NumberLocale& loc)
{
    // Entry i is the text of format 50 + i, which matches the 49 + t numbering in cellFormatXf.
    return {"0.00",
            "#,##0",
            "#,##0.00",
            "0.00%",
            currencyFormatText(loc, false),
            currencyFormatText(loc, true),
            spreadsheetDateTime(loc.shortDateFormat),
            spreadsheetDateTime(loc.shortTimeFormat),
            "@"};
}

Bytes paletteRecord()
{
    Bytes b;
    // The body is 2 + 56 × 4 = 226 bytes, each colour as red, green and blue bytes followed by a
    // zero byte.
    putU16(b, 56);
    for (std::uint32_t rgb : palette) {
        putU8(b, (rgb >> 16) & 0xFF);
        putU8(b, (rgb >> 8) & 0xFF);
        putU8(b, rgb & 0xFF);
        putU8(b, 0);
    }
    return b;
}

} // namespace okv::xls
