// The spreadsheet writer given any texts, cells, widths and formats: every
// call either works or fails with a message, and a finished workbook always
// reads back as whole records ending in EOF.

#include "platform/error.h"
#include "xls/compound_document.h"
#include "xls/xls_write.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Cursor over the fuzz bytes that the whole run draws from; byte() returns 0 once the input is
// used up, so later reads never fail and the loop below ends exactly when n reaches zero.
struct Input {
    const std::uint8_t* p;
    std::size_t n;
    unsigned byte() { return n ? (--n, *p++) : 0; }
    // Builds a value in 0..65535 from two bytes; the two byte() calls sit in one expression, so
    // which byte lands in the low half is not fixed.
    int u16() { return static_cast<int>(byte() | (byte() << 8)); }
    std::string text()
    {
        // Length is at most 255 × 4 = 1020, then cut to what remains, so text() never copies past
        // the input and may return an empty string.
        std::size_t len = byte() * (byte() % 4 + 1);
        len = std::min(len, n);
        std::string s(reinterpret_cast<const char*>(p), len);
        p += len;
        n -= len;
        return s;
    }
};

// Walks records as a 2-byte type and a 2-byte little-endian body length, then the body; a record
// of length 16 moves pos on by 20. It aborts unless the records end exactly at the stream's end
// and the last type is 0x000A.
void checkStream(const std::vector<std::uint8_t>& s)
{
    std::size_t pos = 0;
    std::uint16_t last = 0;
    // Fewer than 4 trailing bytes leave pos short of the size, and a length reaching past the end
    // leaves it beyond; both abort below.
    while (pos + 4 <= s.size()) {
        last = static_cast<std::uint16_t>(s[pos] | (s[pos + 1] << 8));
        pos += 4 + (s[pos + 2] | (s[pos + 3] << 8));
    }
    if (pos != s.size() || last != 0x000A)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built once per process; the process id keeps fuzzers running side by side from writing the
    // same file.
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("okv_fuzz_" + std::to_string(getpid()) + ".xls")).string();
    Input in{data, size};
    okv::xls::TXLSWrite w;
    const auto version = static_cast<okv::xls::TXLSVersion>(in.byte() % 3);
    w.SetXLSVersion(version);
    w.FileName = path;
    w.Sheets = {"One", "Two"};
    // Adds between 0 and 3 formats, with font style, colour, border and text format reduced into
    // their own ranges.
    for (int k = static_cast<int>(in.byte() % 4); k > 0; --k) {
        okv::xls::TCellFormat& f = w.Formats.Add();
        f.Font.Style = in.byte() & 7;
        f.Font.Name = in.text();
        f.TextFormat = static_cast<okv::xls::TTextFormat>(in.byte() % 11);
        f.TextFormatUser = in.text();
        f.CellColor = static_cast<okv::xls::TExcelColor>(in.byte() % 65);
        f.Border = in.byte() & 31;
    }
    try {
        w.OpenFile();
        while (in.n) {
            // format runs from -2 to 3, so negative indexes and indexes past the added formats
            // also reach the writer.
            const int col = in.byte(), row = in.u16(), format = static_cast<int>(in.byte() % 6) - 2;
            switch (in.byte() % 5) {
            case 0: w.WriteString(col, row, in.text(), format); break;
            case 1: w.WriteNumber(col, row, row * 0.5, format); break;
            case 2: w.SetColumnWidth(col, col + static_cast<int>(in.byte() % 3), in.u16(), format); break;
            case 3: w.MergeCells(col, row, col + 1, row + 1); break;
            default: w.NextSheet(); break;
            }
        }
    } catch (const okv::Error&) {
    }
    // CloseFile runs even after a call in the loop threw; if closing fails too, the file is
    // abandoned and nothing is read back.
    try {
        w.CloseFile();
    } catch (const okv::Error&) {
        w.AbandonFile();
        return 0;
    }
    // Output written as xls40 is not read back as a compound document.
    if (version == okv::xls::xls40)
        return 0;
    std::ifstream written(path, std::ios::binary);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    // The workbook stream may be stored under either of these names.
    const std::string names[] = {"Workbook", "Book"};
    auto stream = okv::xls::readCompoundStream(file, names);
    if (!stream)
        std::abort();
    checkStream(stream.data);
    return 0;
}
