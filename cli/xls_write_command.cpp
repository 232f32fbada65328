// okvcalc xls-write OUT.xls [--version 97|95|4] [--sheets NAME,NAME,...]
//
// Writes a workbook with the spreadsheet writer from JSON lines on standard
// input, one call of the writer a line, in order. Blank lines are skipped.
//
//   {"format":{...}}                         adds a cell format (before any cell)
//   {"row":R,"col":C,"text":"..","format":F} a text cell (format optional, -1)
//   {"row":R,"col":C,"number":N,"format":F}  a number cell
//   {"width":[FIRST,LAST,WIDTH]}             a column width
//   {"next_sheet":true}                      the next worksheet
//
// Cell-format fields: bold, italic, wrap (true/false); underline (true/false
// or "none", "single", "double", "single_accounting", "double_accounting");
// font (name); size (points); color and fill (colour number 0 to 64, or
// "black", "white", "none"); halign ("general", "left", "center", "right",
// "fill", "justify", "center_across"); valign ("top", "center", "bottom",
// "justify"); border (list of "left", "top", "right", "bottom", "diag");
// numfmt ("general", "2dec", "0dec1000", "2dec1000", "percent",
// "currency0dec", "currency2dec", "date", "time", "text"); user_format (a
// number-format text, which makes the format a user format).
//
// Lines are read with simdjson (platform/json_lines.h): duplicate keys, a
// line that is no JSON object or is longer than 256 KiB are refused.
//
// Nothing is printed on success. A malformed line or a writer error is
// printed on stderr as "okvcalc: OUT.xls: line N: message" (without the line
// when the error comes after the last line) and the exit status is 1; no file
// is left behind.

#include "cli/commands.h"

#include "platform/error.h"
#include "platform/json_lines.h"
#include "xls/xls_write.h"

#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace okv::cli {

namespace {

using namespace okv::xls;
namespace ondemand = simdjson::ondemand;
using ondemand::json_type;

int usageError(const std::string& what)
{
    std::cerr << "okvcalc xls-write: " << what << "\n"
              << "usage: okvcalc xls-write OUT.xls [--version 97|95|4] [--sheets NAME,NAME,...] < LINES\n";
    return 2;
}

// One JSON value of a line, as read.
struct Scalar {
    json_type type = json_type::null;
    bool whole = false; // a number known to be a whole number in range
    double number = 0;
    bool boolean = false;
    std::string_view text;
};

Scalar scalarOf(ondemand::value v)
{
    Scalar s;
    s.type = v.type();
    switch (s.type) {
    case json_type::number: s.number = v.get_double(); break;
    case json_type::boolean: s.boolean = v.get_bool(); break;
    case json_type::string: s.text = v.get_string(); break;
    case json_type::null: v.is_null(); break;
    default: break; // arrays and objects are skipped where they are not expected
    }
    return s;
}

int wholeNumber(const Scalar& v, const char* name)
{
    if (v.whole)
        return static_cast<int>(v.number);
    if (v.type != json_type::number || v.number != std::floor(v.number) || v.number < -2147483648.0 ||
        v.number > 2147483647.0)
        throw Error(std::string("\"") + name + "\" must be a whole number");
    return static_cast<int>(v.number);
}

bool boolean(const Scalar& v, const char* name)
{
    if (v.type != json_type::boolean)
        throw Error(std::string("\"") + name + "\" must be true or false");
    return v.boolean;
}

// The position of a name in a list of choices.
template <std::size_t N>
int choice(const Scalar& v, const char* name, const char* const (&names)[N])
{
    if (v.type == json_type::string)
        for (std::size_t i = 0; i < N; ++i)
            if (v.text == names[i])
                return static_cast<int>(i);
    std::string list;
    for (const char* n : names)
        list += std::string(list.empty() ? "" : ", ") + "\"" + n + "\"";
    throw Error(std::string("\"") + name + "\" must be one of " + list);
}

TExcelColor colour(const Scalar& v, const char* name)
{
    if (v.type == json_type::string) {
        const char* const names[] = {"black", "white", "none"};
        const TExcelColor values[] = {xcBlack, xcWhite, xcNoColor};
        return values[choice(v, name, names)];
    }
    int c = wholeNumber(v, name);
    if (c < 0 || c >= ExcelColorCount)
        throw Error(std::string("\"") + name + "\" must be a colour number from 0 to 64");
    return static_cast<TExcelColor>(c);
}

// The fields of a cell format, as {"format":{...}} gives them.
void readFormat(ondemand::object fields, TCellFormat& f)
{
    const char* const keys[] = {"bold",   "italic", "underline", "font",   "size",       "color",
                                "fill",   "halign", "valign",    "wrap",   "border",     "numfmt",
                                "user_format"};
    unsigned seen = 0;
    for (auto member : fields) {
        const std::string_view key = member.unescaped_key();
        std::size_t k = 0;
        while (k < std::size(keys) && key != keys[k])
            ++k;
        if (k == std::size(keys))
            throw Error("unknown cell-format field \"" + std::string(key) + "\"");
        if (seen & (1u << k))
            throw Error("duplicate key \"" + std::string(key) + "\"");
        seen |= 1u << k;
        ondemand::value value = member.value();
        if (key == "border") {
            if (value.type() != json_type::array)
                throw Error("\"border\" must be a list of sides");
            const char* const names[] = {"left", "top", "right", "bottom", "diag"};
            f.Border = 0;
            for (auto side : value.get_array())
                f.Border |= 1u << choice(scalarOf(side.value()), "border", names);
            continue;
        }
        const Scalar v = scalarOf(value);
        if (key == "bold" || key == "italic") {
            const unsigned bit = key == "bold" ? xfsBold : xfsItalic;
            f.Font.Style = boolean(v, keys[k]) ? (f.Font.Style | bit) : (f.Font.Style & ~bit);
        } else if (key == "underline") {
            const char* const names[] = {"none", "single", "double", "single_accounting", "double_accounting"};
            f.Font.Underline = v.type == json_type::boolean ? (v.boolean ? xulSingle : xulNone)
                                                            : static_cast<TUnderline>(choice(v, "underline", names));
        } else if (key == "font") {
            if (v.type != json_type::string || v.text.empty())
                throw Error("\"font\" must be a font name");
            f.Font.Name = v.text;
        } else if (key == "size") {
            f.Font.Size = wholeNumber(v, "size");
        } else if (key == "color") {
            f.Font.Color = colour(v, "color");
        } else if (key == "fill") {
            f.CellColor = colour(v, "fill");
        } else if (key == "halign") {
            const char* const names[] = {"general", "left", "center", "right", "fill", "justify", "center_across"};
            f.HorizAlignment = static_cast<TCellHorizAlignment>(choice(v, "halign", names));
        } else if (key == "valign") {
            const char* const names[] = {"top", "center", "bottom", "justify"};
            f.VertAlignment = static_cast<TCellVertAlignment>(choice(v, "valign", names));
        } else if (key == "wrap") {
            f.WrapText = boolean(v, "wrap");
        } else if (key == "numfmt") {
            const char* const names[] = {"general",      "2dec",         "0dec1000", "2dec1000", "percent",
                                         "currency0dec", "currency2dec", "date",     "time",     "text"};
            f.TextFormat = static_cast<TTextFormat>(choice(v, "numfmt", names));
        } else { // user_format
            if (v.type != json_type::string)
                throw Error("\"user_format\" must be a text");
            f.TextFormat = tfUser;
            f.TextFormatUser = v.text;
        }
    }
}

// The members a line may have.
enum Key : int { Row, Col, Text, Number, Format, Width, NextSheet, KeyCount };
const char* const keyNames[KeyCount] = {"row", "col", "text", "number", "format", "width", "next_sheet"};

Key keyOf(std::string_view key)
{
    for (int k = 0; k < KeyCount; ++k)
        if (key == keyNames[k])
            return static_cast<Key>(k);
    return KeyCount;
}

// The same on the key as written, without unescaping it: a key written with
// escapes is not found here and goes the long way.
Key rawKeyOf(const ondemand::raw_json_string& key)
{
    for (int k = 0; k < KeyCount; ++k)
        if (key.unsafe_is_equal(keyNames[k]))
            return static_cast<Key>(k);
    return KeyCount;
}

// Row and column are small whole numbers almost always: their digits are
// read straight from the token when it is one (-?(0|[1-9][0-9]{0,8})), any
// other value the long way.
Scalar wholeOrScalar(ondemand::value v)
{
    std::string_view token = v.raw_json_token();
    std::size_t n = 0;
    const bool minus = !token.empty() && token[0] == '-';
    std::size_t i = minus ? 1 : 0;
    long long digits = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9' && n < 10; ++i, ++n)
        digits = digits * 10 + (token[i] - '0');
    const bool ends = i == token.size() || token[i] == ' ' || token[i] == ',' || token[i] == '}' || token[i] == '\t' ||
                      token[i] == '\r' || token[i] == '\n' || token[i] == ']';
    if (n > 0 && n < 10 && ends && !(n > 1 && token[minus ? 1 : 0] == '0')) {
        Scalar s;
        s.type = json_type::number;
        s.whole = true;
        s.number = static_cast<double>(minus ? -digits : digits);
        return s;
    }
    return scalarOf(v);
}

// Each line is one call of the writer.
class WriterLines final : public json::LineHandler {
public:
    explicit WriterLines(TXLSWrite& writer) : writer_(writer) {}

    void take(ondemand::object& line) override
    {
        seen_ = 0;
        members_ = 0;
        firstUnknown_ = -1;
        unknown_.clear();
        unknownKeys_.clear();
        widthCount_ = 0;
        widthIsArray_ = false;
        formatIsObject_ = false;
        for (auto member : line) {
            ondemand::field field;
            if (const auto e = std::move(member).get(field))
                throw simdjson::simdjson_error(e);
            Key key = rawKeyOf(field.key());
            std::string_view name; // the key unescaped, when it was looked at so
            if (key == KeyCount) {
                name = field.unescaped_key();
                key = keyOf(name);
            }
            const int position = members_++;
            if (key == KeyCount) {
                unknownKeys_.add(name);
                if (firstUnknown_ < 0) {
                    firstUnknown_ = position;
                    unknown_.assign(name);
                }
                continue; // its value is passed over
            }
            if (seen_ & (1u << key))
                throw Error("duplicate key \"" + std::string(keyNames[key]) + "\"");
            seen_ |= 1u << key;
            position_[key] = position;
            ondemand::value value = field.value();
            if (key == Row || key == Col) {
                values_[key] = wholeOrScalar(value);
            } else if (key == Format && value.type() == json_type::object) {
                formatIsObject_ = true;
                format_ = TCellFormat();
                readFormat(value.get_object(), format_);
            } else if (key == Width && value.type() == json_type::array) {
                widthIsArray_ = true;
                for (auto item : value.get_array()) {
                    if (widthCount_ < 3)
                        width_[widthCount_] = scalarOf(item.value());
                    ++widthCount_;
                }
            } else {
                values_[key] = scalarOf(value);
            }
        }
    }

    void apply() override
    {
        if (has(Format) && formatIsObject_ && !has(Row)) {
            onlyKeys(1u << Format);
            if (writer_.FileIsOpen())
                throw Error("cell formats must come before the first cell");
            TCellFormat& added = writer_.Formats.Add();
            std::string name = std::move(added.Name);
            added = format_;
            added.Name = std::move(name);
            return;
        }
        if (!writer_.FileIsOpen())
            writer_.OpenFile();
        if (has(Row) || has(Col)) {
            onlyKeys(1u << Row | 1u << Col | 1u << Text | 1u << Number | 1u << Format);
            const int row = wholeNumber(required(Row), "row");
            const int col = wholeNumber(required(Col), "col");
            if (has(Format) && formatIsObject_)
                throw Error("\"format\" must be a whole number");
            const int fmt = has(Format) ? wholeNumber(values_[Format], "format") : -1;
            if (has(Text) == has(Number))
                throw Error("a cell has either \"text\" or \"number\"");
            if (has(Text)) {
                if (values_[Text].type != json_type::string)
                    throw Error("\"text\" must be a text");
                writer_.WriteString(col, row, values_[Text].text, fmt);
            } else {
                if (values_[Number].type != json_type::number)
                    throw Error("\"number\" must be a number");
                writer_.WriteNumber(col, row, values_[Number].number, fmt);
            }
        } else if (has(Width)) {
            onlyKeys(1u << Width);
            if (!widthIsArray_ || widthCount_ != 3)
                throw Error("\"width\" must be [first column, last column, width]");
            writer_.SetColumnWidth(wholeNumber(width_[0], "width"), wholeNumber(width_[1], "width"),
                                   wholeNumber(width_[2], "width"), -1);
        } else if (has(NextSheet)) {
            onlyKeys(1u << NextSheet);
            if (!boolean(values_[NextSheet], "next_sheet"))
                throw Error("\"next_sheet\" must be true");
            writer_.NextSheet();
        } else {
            throw Error("unknown line");
        }
    }

private:
    bool has(Key k) const { return seen_ & (1u << k); }

    const Scalar& required(Key k) const
    {
        if (!has(k))
            throw Error(std::string("missing \"") + keyNames[k] + "\"");
        return values_[k];
    }

    // Refuses the first member, in line order, outside `allowed`.
    void onlyKeys(unsigned allowed) const
    {
        if (firstUnknown_ < 0 && !(seen_ & ~allowed))
            return;
        int first = firstUnknown_ < 0 ? members_ : firstUnknown_;
        std::string name = unknown_;
        for (int k = 0; k < KeyCount; ++k)
            if ((seen_ & ~allowed & (1u << k)) && position_[k] < first) {
                first = position_[k];
                name = keyNames[k];
            }
        throw Error("unexpected field \"" + name + "\"");
    }

    TXLSWrite& writer_;
    unsigned seen_ = 0;
    int members_ = 0;                 // members of the line
    int position_[KeyCount] = {};     // where each known member stands
    int firstUnknown_ = -1;           // where the first member not known stands
    std::string unknown_;             // its name
    json::KeySet unknownKeys_;
    Scalar values_[KeyCount];
    bool formatIsObject_ = false;
    TCellFormat format_;
    bool widthIsArray_ = false;
    int widthCount_ = 0;
    Scalar width_[3];
};

} // namespace

int runXlsWrite(const Args& args)
{
    std::string out;
    TXLSVersion version = xls97;
    std::vector<std::string> sheets;
    bool sheetsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--lang" || a == "--region" || a == "--version" || a == "--sheets") {
            if (i + 1 >= args.size())
                return usageError(a + " needs a value");
            const std::string& value = args[++i];
            if (a == "--version") {
                if (value == "97")
                    version = xls97;
                else if (value == "95")
                    version = xls50;
                else if (value == "4")
                    version = xls40;
                else
                    return usageError("unknown version \"" + value + "\"");
            } else if (a == "--sheets") {
                sheetsGiven = true;
                sheets.clear();
                std::size_t from = 0;
                for (;;) {
                    std::size_t comma = value.find(',', from);
                    sheets.push_back(value.substr(from, comma - from));
                    if (comma == std::string::npos)
                        break;
                    from = comma + 1;
                }
            }
        } else if (a.size() > 1 && a[0] == '-') {
            return usageError("unknown option " + a);
        } else if (out.empty()) {
            out = a;
        } else {
            return usageError("more than one output file");
        }
    }
    if (out.empty())
        return usageError("no output file");

    TXLSWrite writer;
    writer.SetXLSVersion(version);
    writer.FileName = out;
    auto fail = [&](const std::string& message) {
        writer.AbandonFile();
        std::cerr << "okvcalc: " << out << ": " << message << "\n";
        return 1;
    };
    try {
        if (sheetsGiven) {
            TCustomXLSWrite::CheckSheetNames(sheets);
            writer.Sheets = sheets;
        }
        WriterLines lines(writer);
        json::readLines(json::fileSource(0), lines);
        if (!writer.FileIsOpen())
            writer.OpenFile();
        writer.CloseFile();
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return 0;
}

} // namespace okv::cli
