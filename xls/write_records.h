#pragma once
// Bodies of the records whose content the writer derives from its settings:
// the fixed XF tables, the XF of a cell format, FONT, the locale-dependent
// number formats, the palette. Each returns the record data without header.

#include "xls/number_locale.h"
#include "xls/xls_write.h"

#include <cstdint>
#include <string>
#include <vector>

namespace okv::xls {

using Bytes = std::vector<std::uint8_t>;

// Little-endian appends.
void putU8(Bytes& b, unsigned v);
void putU16(Bytes& b, unsigned v);
void putU32(Bytes& b, std::uint32_t v);
void putF64(Bytes& b, double v);

// Number of default XFs before the first cell format (version 5 and 8).
inline constexpr int DefaultXfCount = 16;
// Number of fixed XFs of a version-4 file.
inline constexpr int Biff4XfCount = 21;

// BOF of the workbook globals (type 0x0005) or a worksheet (0x0010).
Bytes bofRecord(TXLSVersion v, unsigned type);
// WINDOW1 of a version-5 or version-8 workbook.
Bytes window1Record();

// Default XF i (0..15) of version 8 (20 bytes) or 5 (16 bytes).
Bytes defaultXf(TXLSVersion v, int i);
// Fixed XF i (0..20) of a version-4 file (12 bytes).
Bytes biff4Xf(int i);

// XF of cell format k; fontIndex is the font's index in the file.
Bytes cellFormatXf(TXLSVersion v, const TCellFormat& f, int k, int fontIndex);

// FONT record (version 5 or 8). Fails on a name longer than 255 characters
// or a size outside 1..409 points.
Bytes fontRecord(TXLSVersion v, const TExcelFont& font);

// The texts of the formats 50 to 58, in order.
std::vector<std::string> builtinFormatTexts(const NumberLocale& loc);
// Currency format with "#,##0" or "#,##0.00" as number part.
std::string currencyFormatText(const NumberLocale& loc, bool decimals);

// PALETTE record data: count 56 and the colours 8 to 63.
Bytes paletteRecord();

} // namespace okv::xls
