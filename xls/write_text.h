#pragma once
// Texts as the workbook stores them. Texts inside the program are UTF-8;
// version 8 stores 8-bit characters (codes 0 to 255) or, when a text holds a
// character above 255, 16-bit characters; versions 4 and 5 store the
// Windows-1252 code page.

#include <cstddef>
#include <string>
#include <string_view>

namespace okv::xls {

struct XlsText {
    std::string bytes;     // the stored characters
    std::size_t chars = 0; // number of characters
    bool wide = false;     // 16-bit characters (UTF-16LE)
};

// Version 8 form: 8-bit when every character is at most 255, else UTF-16LE.
// A malformed UTF-8 byte counts as U+FFFD.
XlsText encodeUnicodeText(std::string_view utf8);

// Windows-1252 form for versions 4 and 5; a character the code page lacks
// becomes '?'.
std::string encodeAnsiText(std::string_view utf8);

} // namespace okv::xls
