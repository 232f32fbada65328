/*
 * Shared test helpers for the spreadsheet reader. Json turns simdjson's DOM into an owned tree for
 * the fixtures' expectation lines, and at() reads members from it. collect() wires each TXLSRead
 * callback to append an Event to a caller's vector. Bytes, workbook() and writeWorkbook() assemble
 * little-endian BIFF8 records into a workbook stream and store it as a compound document in a
 * per-process temporary folder. collect() must be called before the read starts, and the vector it
 * fills must outlive the read, since the callbacks keep a reference to it.
 */
#pragma once
// Helpers of the spreadsheet reader's tests: the fixtures' expectation lines
// as JSON, the events of a read collected as records, and
// a builder of small BIFF8 workbooks.

#include "xls/compound_document.h"
#include "xls/xls_read.h"

#include <cstdint>
#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <simdjson.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace xlstest {

// ---- JSON: the expectation lines, read with simdjson ----------------------
struct Json {
    enum class Type { Null, Bool, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string string;
    std::vector<Json> array;
    std::vector<std::pair<std::string, Json>> object; // in input order

    // Linear scan in input order: with duplicate keys, the first one wins.
    const Json* find(std::string_view key) const
    {
        for (const auto& [k, v] : object)
            if (k == key)
                return &v;
        return nullptr;
    }
    bool isNumber() const { return type == Type::Number; }
    bool isString() const { return type == Type::String; }
    bool isBool() const { return type == Type::Bool; }
};

// Copies the DOM recursively into owned values. Integers of either sign are stored as doubles, so
// integers beyond 2^53 lose exactness.
inline Json toJson(simdjson::dom::element e)
{
    Json j;
    switch (e.type()) {
    case simdjson::dom::element_type::ARRAY:
        j.type = Json::Type::Array;
        for (simdjson::dom::element item : e.get_array())
            j.array.push_back(toJson(item));
        break;
    case simdjson::dom::element_type::OBJECT:
        j.type = Json::Type::Object;
        for (simdjson::dom::key_value_pair member : e.get_object())
            j.object.emplace_back(std::string(member.key), toJson(member.value));
        break;
    case simdjson::dom::element_type::INT64:
    case simdjson::dom::element_type::UINT64:
    case simdjson::dom::element_type::DOUBLE:
        j.type = Json::Type::Number;
        j.number = e.get_double();
        break;
    case simdjson::dom::element_type::STRING:
        j.type = Json::Type::String;
        j.string = std::string(std::string_view(e.get_string()));
        break;
    case simdjson::dom::element_type::BOOL:
        j.type = Json::Type::Bool;
        j.boolean = e.get_bool();
        break;
    // A JSON null keeps the default type, Null.
    case simdjson::dom::element_type::NULL_VALUE: break;
    }
    return j;
}

// Throws simdjson::simdjson_error on malformed JSON.
inline Json parseJson(const std::string& text)
{
    simdjson::dom::parser parser;
    // The parser is local and its strings point into its buffer. toJson copies every string out
    // before the parser is destroyed.
    return toJson(parser.parse(text));
}

// The member `key` of an object, or null when it has none.
inline const Json& at(const Json& object, std::string_view key)
{
    // A static null is returned by reference, so chained lookups on missing members are valid. Its
    // number reads 0, its string empty and its array empty, which callers rely on for absent
    // fields.
    static const Json none;
    const Json* m = object.find(key);
    return m ? *m : none;
}

// ---- events of a read ------------------------------------------------------
struct Event {
    std::string type; // sheet, row, col, blank, number, datetime, string, bool, rich, formula
    // -1 means not applicable: sheet events have no row or column, and formula events carry no
    // format.
    int sheet = -1, row = -1, col = -1, format = -1;
    double number = 0;
    std::string text;
    bool flag = false; // bool value
    // The callback's flag for a value that came from a formula.
    bool formulaValue = false;
    okv::xls::TXLSRuns runs;
};

// Hooks every event of `r` into `out`; all worksheets accepted when `allSheets`.
inline void collect(okv::xls::TXLSRead& r, std::vector<Event>& out, bool allSheets = true)
{
    // Shared by every lambda copied into the reader, so the current sheet index set by OnSheet is
    // seen by the cell handlers. It also lives on after collect returns, where a local captured by
    // reference would dangle.
    auto sheet = std::make_shared<int>(-1);
    using okv::xls::TXLSRead;
    // out is captured by reference, so the caller's vector must outlive the read.
    r.OnSheet = [&out, sheet, allSheets](TXLSRead&, const std::string& name, int index, bool& readIt) {
        *sheet = index;
        if (allSheets)
            readIt = true;
        Event e;
        e.type = "sheet";
        e.sheet = index;
        e.text = name;
        out.push_back(e);
    };
    auto cell = [&out, sheet](const char* type, int col, int row, int fmt) -> Event& {
        Event e;
        e.type = type;
        // Cells reported before any sheet event are counted as sheet 0.
        e.sheet = *sheet < 0 ? 0 : *sheet;
        e.row = row;
        e.col = col;
        e.format = fmt;
        out.push_back(e);
        // The reference points into out and is valid only until the next push_back. Each handler
        // fills it at once.
        return out.back();
    };
    r.OnBlankCell = [cell](TXLSRead&, int col, int row, int fmt) { cell("blank", col, row, fmt); };
    r.OnNumberCell = [cell](TXLSRead&, int col, int row, int fmt, double v, bool f) {
        auto& e = cell("number", col, row, fmt);
        e.number = v;
        e.formulaValue = f;
    };
    r.OnDateTimeCell = [cell](TXLSRead&, int col, int row, int fmt, double v, bool f) {
        auto& e = cell("datetime", col, row, fmt);
        e.number = v;
        e.formulaValue = f;
    };
    r.OnStringCell = [cell](TXLSRead&, int col, int row, int fmt, const std::string& v, bool f) {
        auto& e = cell("string", col, row, fmt);
        e.text = v;
        e.formulaValue = f;
    };
    r.OnBoolCell = [cell](TXLSRead&, int col, int row, int fmt, bool v, bool f) {
        auto& e = cell("bool", col, row, fmt);
        e.flag = v;
        e.formulaValue = f;
    };
    r.OnRichCell = [cell](TXLSRead&, int col, int row, int fmt, const std::string& v, const okv::xls::TXLSRuns& runs) {
        auto& e = cell("rich", col, row, fmt);
        e.text = v;
        e.runs = runs;
    };
    r.OnFormulaCell = [cell](TXLSRead&, int col, int row, const std::string& f) {
        auto& e = cell("formula", col, row, -1);
        e.text = f;
    };
}

// ---- building small workbooks ---------------------------------------------
struct Bytes {
    // Every multi-byte value is appended little-endian: u16(0x1234) appends 0x34 then 0x12.
    std::vector<std::uint8_t> b;
    Bytes& u8(unsigned v)
    {
        b.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    Bytes& u16(unsigned v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
    Bytes& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    // Appends the raw IEEE 754 bits, low 32 bits first.
    Bytes& f64(double d)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &d, 8);
        return u32(static_cast<std::uint32_t>(bits)).u32(static_cast<std::uint32_t>(bits >> 32));
    }
    Bytes& text8(const std::string& s)
    {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& add(const Bytes& o)
    {
        b.insert(b.end(), o.b.begin(), o.b.end());
        return *this;
    }
    // A record: identifier, length, data.
    Bytes& rec(unsigned id, const Bytes& data)
    {
        // The length field is 16 bits, so data must stay under 65536 bytes.
        u16(id).u16(static_cast<unsigned>(data.b.size()));
        return add(data);
    }
};

// A BIFF8 BOF whose type is 0x0005 for the globals and 0x0010 for a worksheet, as workbook() uses
// them.
inline Bytes bof8(unsigned type) { return Bytes().u16(0x0600).u16(type).u16(0).u16(1997).u32(0).u32(6); }
// Row, column and XF index, each 16 bits.
inline Bytes cellHeader(unsigned row, unsigned col, unsigned xf) { return Bytes().u16(row).u16(col).u16(xf); }
// XLUnicodeString of 8-bit characters.
inline Bytes ustr(const std::string& s) { return Bytes().u16(static_cast<unsigned>(s.size())).u8(0).text8(s); }

// A BIFF8 workbook stream: the globals (after BOF, before BOUNDSHEETs) and
// each worksheet's records (between its BOF and EOF).
inline std::vector<std::uint8_t> workbook(const Bytes& globals, const std::vector<Bytes>& sheets,
                                          const std::vector<std::string>& names = {})
{
    // Lays out BOF, globals, one BOUNDSHEET per sheet, EOF, then each sheet between its own BOF
    // and EOF. It returns the stream and the offset of each sheet's BOF.
    auto build = [&](const std::vector<std::uint32_t>& offsets) {
        Bytes out;
        out.rec(0x0809, bof8(0x0005)).add(globals);
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            // Sheets without a given name become Sheet1, Sheet2 and so on. The name length is one
            // byte, so names must stay under 256 characters.
            std::string name = i < names.size() ? names[i] : "Sheet" + std::to_string(i + 1);
            out.rec(0x0085, Bytes().u32(offsets[i]).u8(0).u8(0).u8(static_cast<unsigned>(name.size())).u8(0).text8(name));
        }
        out.rec(0x000A, Bytes());
        std::vector<std::uint32_t> at;
        for (const auto& s : sheets) {
            at.push_back(static_cast<std::uint32_t>(out.b.size()));
            out.rec(0x0809, bof8(0x0010)).add(s).rec(0x000A, Bytes());
        }
        return std::make_pair(out, at);
    };
    // The offsets are only known once the globals are laid out. A first pass with zeros finds
    // them, and since each offset field is always 4 bytes, the second pass places everything at
    // the same positions.
    auto first = build(std::vector<std::uint32_t>(sheets.size(), 0));
    return build(first.second).first.b;
}

// One folder per test process: tests may run side by side.
inline std::filesystem::path tempFolder()
{
    // The process id keeps parallel test processes from sharing a folder.
    return std::filesystem::temp_directory_path() / ("okv_xls_read_test_" + std::to_string(::getpid()));
}

// Writes the stream as a compound document in the test's temporary folder.
inline std::string writeWorkbook(const std::string& name, const std::vector<std::uint8_t>& stream,
                                 const std::string& streamName = "Workbook")
{
    auto dir = tempFolder();
    std::filesystem::create_directories(dir);
    std::string path = (dir / name).string();
    std::string error;
    // A false return carries its reason in error, which is rethrown so the test fails with it.
    if (!okv::xls::writeCompoundDocument(path, streamName, stream, &error))
        throw std::runtime_error(error);
    return path;
}

} // namespace xlstest
