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
// Nothing is printed on success. A malformed line or a writer error is
// printed on stderr and the exit status is 1; no file is left behind.

#include "cli/commands.h"

#include "platform/error.h"
#include "platform/json_lite.h"
#include "xls/xls_write.h"

#include <cmath>
#include <iostream>
#include <string>

namespace okv::cli {

namespace {

using json::Value;
using namespace okv::xls;

int usageError(const std::string& what)
{
    std::cerr << "okvcalc xls-write: " << what << "\n"
              << "usage: okvcalc xls-write OUT.xls [--version 97|95|4] [--sheets NAME,NAME,...] < LINES\n";
    return 2;
}

// An input line that cannot be used.
struct LineError {
    std::string text;
};

int wholeNumber(const Value& v, const char* name)
{
    if (!v.isNumber() || v.number != std::floor(v.number) || v.number < -2147483648.0 || v.number > 2147483647.0)
        throw LineError{std::string("\"") + name + "\" must be a whole number"};
    return static_cast<int>(v.number);
}

bool boolean(const Value& v, const char* name)
{
    if (!v.isBool())
        throw LineError{std::string("\"") + name + "\" must be true or false"};
    return v.boolean;
}

// The position of a name in a list of choices.
template <std::size_t N>
int choice(const Value& v, const char* name, const char* const (&names)[N])
{
    if (v.isString())
        for (std::size_t i = 0; i < N; ++i)
            if (v.string == names[i])
                return static_cast<int>(i);
    std::string list;
    for (const char* n : names)
        list += std::string(list.empty() ? "" : ", ") + "\"" + n + "\"";
    throw LineError{std::string("\"") + name + "\" must be one of " + list};
}

TExcelColor colour(const Value& v, const char* name)
{
    if (v.isString()) {
        const char* const names[] = {"black", "white", "none"};
        const TExcelColor values[] = {xcBlack, xcWhite, xcNoColor};
        return values[choice(v, name, names)];
    }
    int c = wholeNumber(v, name);
    if (c < 0 || c >= ExcelColorCount)
        throw LineError{std::string("\"") + name + "\" must be a colour number from 0 to 64"};
    return static_cast<TExcelColor>(c);
}

void applyFormat(const Value& fields, TCellFormat& f)
{
    if (!fields.isObject())
        throw LineError{"\"format\" must be an object"};
    for (const auto& [key, v] : fields.object) {
        if (key == "bold" || key == "italic") {
            unsigned bit = key == "bold" ? xfsBold : xfsItalic;
            f.Font.Style = boolean(v, key.c_str()) ? (f.Font.Style | bit) : (f.Font.Style & ~bit);
        } else if (key == "underline") {
            const char* const names[] = {"none", "single", "double", "single_accounting", "double_accounting"};
            f.Font.Underline = v.isBool() ? (v.boolean ? xulSingle : xulNone)
                                          : static_cast<TUnderline>(choice(v, "underline", names));
        } else if (key == "font") {
            if (!v.isString() || v.string.empty())
                throw LineError{"\"font\" must be a font name"};
            f.Font.Name = v.string;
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
        } else if (key == "border") {
            if (!v.isArray())
                throw LineError{"\"border\" must be a list of sides"};
            const char* const names[] = {"left", "top", "right", "bottom", "diag"};
            f.Border = 0;
            for (const Value& side : v.array)
                f.Border |= 1u << choice(side, "border", names);
        } else if (key == "numfmt") {
            const char* const names[] = {"general", "2dec",  "0dec1000", "2dec1000", "percent",
                                         "currency0dec", "currency2dec", "date", "time", "text"};
            f.TextFormat = static_cast<TTextFormat>(choice(v, "numfmt", names));
        } else if (key == "user_format") {
            if (!v.isString())
                throw LineError{"\"user_format\" must be a text"};
            f.TextFormat = tfUser;
            f.TextFormatUser = v.string;
        } else {
            throw LineError{"unknown cell-format field \"" + key + "\""};
        }
    }
}

void onlyKeys(const Value& line, std::initializer_list<const char*> allowed)
{
    for (const auto& member : line.object) {
        bool known = false;
        for (const char* a : allowed)
            known = known || member.key == a;
        if (!known)
            throw LineError{"unexpected field \"" + member.key + "\""};
    }
}

const Value& required(const Value& line, const char* key)
{
    const Value* v = line.find(key);
    if (!v)
        throw LineError{std::string("missing \"") + key + "\""};
    return *v;
}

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
    if (sheetsGiven)
        writer.Sheets = sheets;

    // Lines are read in bulk; nothing else reads standard input.
    std::ios::sync_with_stdio(false);
    std::string text;
    long lineNo = 0;
    try {
        while (std::getline(std::cin, text)) {
            ++lineNo;
            if (text.find_first_not_of(" \t\r") == std::string::npos)
                continue;
            Value line;
            try {
                line = json::parse(text);
            } catch (const Error& e) {
                throw LineError{e.what()};
            }
            if (!line.isObject())
                throw LineError{"a line must be a JSON object"};
            const Value* format = line.find("format");
            if (format && format->isObject() && !line.find("row")) {
                onlyKeys(line, {"format"});
                if (writer.FileIsOpen())
                    throw LineError{"cell formats must come before the first cell"};
                applyFormat(*format, writer.Formats.Add());
                continue;
            }
            if (!writer.FileIsOpen())
                writer.OpenFile();
            if (line.find("row") || line.find("col")) {
                onlyKeys(line, {"row", "col", "text", "number", "format"});
                const int row = wholeNumber(required(line, "row"), "row");
                const int col = wholeNumber(required(line, "col"), "col");
                const int fmt = format ? wholeNumber(*format, "format") : -1;
                const Value* t = line.find("text");
                const Value* n = line.find("number");
                if ((t != nullptr) == (n != nullptr))
                    throw LineError{"a cell has either \"text\" or \"number\""};
                if (t) {
                    if (!t->isString())
                        throw LineError{"\"text\" must be a text"};
                    writer.WriteString(col, row, t->string, fmt);
                } else {
                    if (!n->isNumber())
                        throw LineError{"\"number\" must be a number"};
                    writer.WriteNumber(col, row, n->number, fmt);
                }
            } else if (const Value* w = line.find("width")) {
                onlyKeys(line, {"width"});
                if (!w->isArray() || w->array.size() != 3)
                    throw LineError{"\"width\" must be [first column, last column, width]"};
                writer.SetColumnWidth(wholeNumber(w->array[0], "width"), wholeNumber(w->array[1], "width"),
                                      wholeNumber(w->array[2], "width"), -1);
            } else if (const Value* next = line.find("next_sheet")) {
                onlyKeys(line, {"next_sheet"});
                if (!boolean(*next, "next_sheet"))
                    throw LineError{"\"next_sheet\" must be true"};
                writer.NextSheet();
            } else {
                throw LineError{"unknown line"};
            }
        }
        if (!writer.FileIsOpen())
            writer.OpenFile();
        writer.CloseFile();
    } catch (const LineError& e) {
        writer.AbandonFile();
        std::cerr << "okvcalc xls-write: line " << lineNo << ": " << e.text << "\n";
        return 1;
    } catch (const std::exception& e) {
        writer.AbandonFile();
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace okv::cli
