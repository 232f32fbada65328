#pragma once
// 8-bit code pages (Windows-1252, 936, Mac Roman, ...) to and from the
// program's UTF-8, through the C library's iconv. Code pages are named by
// their Windows numbers, as files store them.

#include <string>
#include <string_view>

namespace okv {

// The UTF-8 text in Windows-1252; a character the code page lacks (and a
// malformed UTF-8 byte) becomes "?".
std::string toWindows1252(std::string_view utf8);

// Converts UTF-8 texts into one code page, "?" for what it lacks. Keeps its
// converter open; one object per thread.
class CodePageEncoder {
public:
    // An unknown code page: Windows-1252.
    explicit CodePageEncoder(int codePage = 1252);
    ~CodePageEncoder();
    CodePageEncoder(const CodePageEncoder&) = delete;
    CodePageEncoder& operator=(const CodePageEncoder&) = delete;

    int codePage() const { return codePage_; }
    std::string encode(std::string_view utf8);

private:
    int codePage_ = 1252;
    void* cd_ = nullptr; // iconv_t, null when none could be opened
};

// Converts 8-bit texts of one code page into UTF-8; a byte the page does not
// define becomes U+FFFD. Keeps its converter open; one object per thread.
class CodePageDecoder {
public:
    CodePageDecoder() = default;
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    // 0, 1200 (the 16-bit marker) and an unknown page: Windows-1252.
    void setCodePage(int codePage);
    int codePage() const { return codePage_; }
    void append(std::string& out, std::string_view bytes);

private:
    void open();
    int codePage_ = 1252;
    void* cd_ = nullptr; // iconv_t
    bool opened_ = false;
};

// The iconv name of a Windows code page number ("CP1252", "GBK", "MACINTOSH").
std::string iconvCodePageName(int codePage);

} // namespace okv
