#pragma once
// Texts of .xls files turned into UTF-8: 16-bit characters (UTF-16LE) and
// compressed 8-bit characters (the first 256 code points). 8-bit texts of a
// code page go through okv::CodePageDecoder (platform/code_page.h).

#include <cstdint>
#include <span>
#include <string>

namespace okv::xls {

// Appends UTF-16LE code units (two bytes each; an odd last byte is ignored);
// a lone surrogate becomes U+FFFD.
void appendUtf16le(std::string& out, std::span<const std::uint8_t> bytes);
// Appends bytes that are the code points 0 to 255.
void appendLatin1(std::string& out, std::span<const std::uint8_t> bytes);

} // namespace okv::xls
