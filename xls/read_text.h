#pragma once
// Texts of .xls files turned into UTF-8: 16-bit characters (UTF-16LE),
// compressed 8-bit characters (the first 256 code points) and 8-bit texts of
// a code page (through iconv).

#include <cstdint>
#include <span>
#include <string>

namespace okv::xls {

// Appends one code point as UTF-8.
void appendCodePoint(std::string& out, std::uint32_t cp);
// Appends UTF-16LE code units (two bytes each; an odd last byte is ignored).
void appendUtf16le(std::string& out, std::span<const std::uint8_t> bytes);
// Appends bytes that are the code points 0 to 255.
void appendLatin1(std::string& out, std::span<const std::uint8_t> bytes);

// Converts 8-bit texts of one code page; keeps its converter open.
class CodepageDecoder {
public:
    CodepageDecoder() = default;
    ~CodepageDecoder();
    CodepageDecoder(const CodepageDecoder&) = delete;
    CodepageDecoder& operator=(const CodepageDecoder&) = delete;

    // 0 or an unknown page: Windows-1252.
    void setCodepage(int codepage);
    int codepage() const { return codepage_; }
    void append(std::string& out, std::span<const std::uint8_t> bytes);

private:
    int codepage_ = 1252;
    void* cd_ = nullptr; // iconv_t
    bool opened_ = false;
};

} // namespace okv::xls
