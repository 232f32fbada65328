#pragma once
// Helpers of the spreadsheet reader's tests: a small JSON reader for the
// fixtures' expectation lines, the events of a read collected as records, and
// a builder of small BIFF8 workbooks.

#include "xls/compound_document.h"
#include "xls/read_text.h"
#include "xls/xls_read.h"

#include <cstdint>
#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace xlstest {

// ---- JSON (objects, arrays, strings, numbers, booleans, null) -------------
struct Json {
    enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
    bool b = false;
    double n = 0;
    std::string s;
    std::vector<Json> a;
    std::map<std::string, Json> o;

    bool has(const std::string& k) const { return kind == Object && o.count(k); }
    const Json& operator[](const std::string& k) const
    {
        static const Json none;
        auto it = o.find(k);
        return it == o.end() ? none : it->second;
    }
};

class JsonParser {
public:
    explicit JsonParser(const std::string& t) : t_(t) {}
    Json parse()
    {
        Json v = value();
        ws();
        if (p_ != t_.size())
            throw std::runtime_error("trailing JSON text");
        return v;
    }

private:
    const std::string& t_;
    std::size_t p_ = 0;
    void ws()
    {
        while (p_ < t_.size() && std::strchr(" \t\r\n", t_[p_]))
            ++p_;
    }
    char peek()
    {
        ws();
        if (p_ >= t_.size())
            throw std::runtime_error("JSON ends early");
        return t_[p_];
    }
    void expect(char c)
    {
        if (peek() != c)
            throw std::runtime_error(std::string("JSON: expected ") + c);
        ++p_;
    }
    std::string str()
    {
        expect('"');
        std::string out;
        while (p_ < t_.size() && t_[p_] != '"') {
            char c = t_[p_++];
            if (c != '\\') {
                out += c;
                continue;
            }
            char e = t_.at(p_++);
            switch (e) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u': {
                unsigned cp = static_cast<unsigned>(std::stoul(t_.substr(p_, 4), nullptr, 16));
                p_ += 4;
                if (cp >= 0xD800 && cp < 0xDC00 && t_.compare(p_, 2, "\\u") == 0) {
                    unsigned lo = static_cast<unsigned>(std::stoul(t_.substr(p_ + 2, 4), nullptr, 16));
                    p_ += 6;
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                }
                okv::xls::appendCodePoint(out, cp);
                break;
            }
            default: out += e;
            }
        }
        ++p_;
        return out;
    }
    Json value()
    {
        Json v;
        char c = peek();
        if (c == '{') {
            v.kind = Json::Object;
            ++p_;
            if (peek() == '}') {
                ++p_;
                return v;
            }
            for (;;) {
                std::string k = str();
                expect(':');
                v.o[k] = value();
                if (peek() == ',') {
                    ++p_;
                    continue;
                }
                expect('}');
                return v;
            }
        }
        if (c == '[') {
            v.kind = Json::Array;
            ++p_;
            if (peek() == ']') {
                ++p_;
                return v;
            }
            for (;;) {
                v.a.push_back(value());
                if (peek() == ',') {
                    ++p_;
                    continue;
                }
                expect(']');
                return v;
            }
        }
        if (c == '"') {
            v.kind = Json::String;
            v.s = str();
            return v;
        }
        if (t_.compare(p_, 4, "true") == 0 || t_.compare(p_, 5, "false") == 0) {
            v.kind = Json::Bool;
            v.b = t_[p_] == 't';
            p_ += v.b ? 4 : 5;
            return v;
        }
        if (t_.compare(p_, 4, "null") == 0) {
            p_ += 4;
            return v;
        }
        std::size_t used = 0;
        v.kind = Json::Number;
        v.n = std::stod(t_.substr(p_, 40), &used);
        p_ += used;
        return v;
    }
};

inline Json parseJson(const std::string& text) { return JsonParser(text).parse(); }

// ---- events of a read ------------------------------------------------------
struct Event {
    std::string type; // sheet, row, col, blank, number, datetime, string, bool, rich, formula
    int sheet = -1, row = -1, col = -1, format = -1;
    double number = 0;
    std::string text;
    bool flag = false; // bool value
    bool formulaValue = false;
    okv::xls::TXLSRuns runs;
};

// Hooks every event of `r` into `out`; all worksheets accepted when `allSheets`.
inline void collect(okv::xls::TXLSRead& r, std::vector<Event>& out, bool allSheets = true)
{
    auto sheet = std::make_shared<int>(-1);
    using okv::xls::TXLSRead;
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
        e.sheet = *sheet < 0 ? 0 : *sheet;
        e.row = row;
        e.col = col;
        e.format = fmt;
        out.push_back(e);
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
    std::vector<std::uint8_t> b;
    Bytes& u8(unsigned v)
    {
        b.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    Bytes& u16(unsigned v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
    Bytes& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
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
        u16(id).u16(static_cast<unsigned>(data.b.size()));
        return add(data);
    }
};

inline Bytes bof8(unsigned type) { return Bytes().u16(0x0600).u16(type).u16(0).u16(1997).u32(0).u32(6); }
inline Bytes cellHeader(unsigned row, unsigned col, unsigned xf) { return Bytes().u16(row).u16(col).u16(xf); }
// XLUnicodeString of 8-bit characters.
inline Bytes ustr(const std::string& s) { return Bytes().u16(static_cast<unsigned>(s.size())).u8(0).text8(s); }

// A BIFF8 workbook stream: the globals (after BOF, before BOUNDSHEETs) and
// each worksheet's records (between its BOF and EOF).
inline std::vector<std::uint8_t> workbook(const Bytes& globals, const std::vector<Bytes>& sheets,
                                          const std::vector<std::string>& names = {})
{
    auto build = [&](const std::vector<std::uint32_t>& offsets) {
        Bytes out;
        out.rec(0x0809, bof8(0x0005)).add(globals);
        for (std::size_t i = 0; i < sheets.size(); ++i) {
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
    auto first = build(std::vector<std::uint32_t>(sheets.size(), 0));
    return build(first.second).first.b;
}

// One folder per test process: tests may run side by side.
inline std::filesystem::path tempFolder()
{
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
    if (!okv::xls::writeCompoundDocument(path, streamName, stream, &error))
        throw std::runtime_error(error);
    return path;
}

} // namespace xlstest
