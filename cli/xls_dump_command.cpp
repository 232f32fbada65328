// okvcalc xls-dump FILE.xls: every event of the spreadsheet reader, one JSON
// object a line, every worksheet accepted.

#include "cli/commands.h"
#include "cli/json_out.h"
#include "platform/dialog_port.h"
#include "platform/error.h"
#include "xls/xls_read.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace okv::cli {
namespace {

// Gathers JSON text in buf_ and writes it to stdout in large pieces, so each event line leaves in
// the order it was built.
class Output {
public:
    ~Output() { flush(); }
    Output& raw(std::string_view s)
    {
        buf_ += s;
        // The threshold is 65536 bytes and is checked only in raw; str appends without checking,
        // so the next raw call flushes.
        if (buf_.size() > (1u << 16))
            flush();
        return *this;
    }
    Output& str(std::string_view s)
    {
        appendJsonQuoted(buf_, s);
        return *this;
    }
    Output& num(double v)
    {
        // NaN and the infinities have no JSON form, so they are printed as null.
        if (!std::isfinite(v))
            return raw("null");
        char b[64];
        auto r = std::to_chars(b, b + sizeof b, v);
        return raw(std::string_view(b, static_cast<std::size_t>(r.ptr - b)));
    }
    Output& num(int v)
    {
        // Sixteen characters hold any int, including "-2147483648" (11 characters).
        char b[16];
        auto r = std::to_chars(b, b + sizeof b, v);
        return raw(std::string_view(b, static_cast<std::size_t>(r.ptr - b)));
    }
    Output& boolean(bool v) { return raw(v ? "true" : "false"); }
    void flush()
    {
        std::fwrite(buf_.data(), 1, buf_.size(), stdout);
        buf_.clear();
    }

private:
    std::string buf_;
};

// A record error becomes an "error" event; the walk goes on.
class ErrorEvents final : public DialogPort {
public:
    // The reader reports a record error through its dialog port; this port ignores the given text
    // and prints the reader's last error record and text instead.
    ErrorEvents(Output& out, const xls::TXLSRead& reader) : out_(out), reader_(reader) {}
    DialogButton show(DialogKind, const std::string&, DialogButtons buttons) override
    {
        out_.raw("{\"event\":\"error\",\"record\":").num(reader_.LastErrorRecord()).raw(",\"text\":");
        out_.str(reader_.LastErrorText()).raw("}\n");
        // Yes to a yes/no question, Ok to anything else.
        return buttons == DialogButtons::YesNo ? DialogButton::Yes : DialogButton::Ok;
    }

private:
    Output& out_;
    const xls::TXLSRead& reader_;
};

// When FormatValue throws, the text falls back to the general format in the reader's locale, so
// every numeric event carries a text.
std::string formatted(const xls::TXLSRead& r, int format, double v)
{
    try {
        return r.FormatValue(format, v);
    } catch (const okv::Error&) {
        return xls::formatGeneral(v, r.Locale);
    }
}

} // namespace

int runXlsDump(const Args& args)
{
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // --lang and --region are dropped together with their value; every other argument, options
        // included, counts as a file.
        if (args[i] == "--lang" || args[i] == "--region") {
            ++i;
            continue;
        }
        files.push_back(args[i]);
    }
    if (files.size() != 1) {
        std::cerr << "usage: okvcalc xls-dump FILE.xls\n";
        return 2;
    }
    // out is declared before r and errors, so it is destroyed after them and its destructor
    // flushes whatever the walk left in the buffer.
    Output out;
    xls::TXLSRead r;
    ErrorEvents errors(out, r);
    r.FileName = files[0];
    r.ErrorLevel = xls::xelMessage;
    r.Dialogs = &errors;
    r.OnSheet = [&](xls::TXLSRead&, const std::string& name, int index, bool& readIt) {
        // Every worksheet is read.
        readIt = true;
        out.raw("{\"event\":\"sheet\",\"index\":").num(index).raw(",\"name\":").str(name).raw("}\n");
    };
    r.OnRow = [&](xls::TXLSRead&, int row, int c1, int c2, int fmt, int height) {
        out.raw("{\"event\":\"row\",\"row\":").num(row).raw(",\"col1\":").num(c1).raw(",\"col2\":").num(c2);
        out.raw(",\"format\":").num(fmt).raw(",\"height\":").num(height).raw("}\n");
    };
    r.OnCol = [&](xls::TXLSRead&, int c1, int c2, int fmt, int width) {
        out.raw("{\"event\":\"col\",\"col1\":").num(c1).raw(",\"col2\":").num(c2).raw(",\"format\":").num(fmt);
        out.raw(",\"width\":").num(width).raw("}\n");
    };
    // Writes the shared prefix of a cell event and leaves the object open; each handler adds its
    // own fields and the closing "}\n".
    auto cell = [&](const char* event, int col, int row, int fmt) {
        out.raw("{\"event\":\"").raw(event).raw("\",\"row\":").num(row).raw(",\"col\":").num(col);
        out.raw(",\"format\":").num(fmt);
    };
    r.OnBlankCell = [&](xls::TXLSRead&, int col, int row, int fmt) {
        cell("blank", col, row, fmt);
        out.raw("}\n");
    };
    auto numeric = [&](const char* event) {
        // event is captured by value because numeric's parameter ends when numeric returns; cell
        // and out are captured by reference and live for the whole read.
        return [&, event](xls::TXLSRead& rd, int col, int row, int fmt, double v, bool f) {
            cell(event, col, row, fmt);
            out.raw(",\"value\":").num(v).raw(",\"formula_value\":").boolean(f).raw(",\"text\":");
            out.str(formatted(rd, fmt, v)).raw("}\n");
        };
    };
    r.OnNumberCell = numeric("number");
    r.OnDateTimeCell = numeric("datetime");
    r.OnStringCell = [&](xls::TXLSRead&, int col, int row, int fmt, const std::string& v, bool f) {
        cell("string", col, row, fmt);
        out.raw(",\"value\":").str(v).raw(",\"formula_value\":").boolean(f).raw("}\n");
    };
    r.OnBoolCell = [&](xls::TXLSRead&, int col, int row, int fmt, bool v, bool f) {
        cell("bool", col, row, fmt);
        out.raw(",\"value\":").boolean(v).raw(",\"formula_value\":").boolean(f).raw("}\n");
    };
    r.OnRichCell = [&](xls::TXLSRead&, int col, int row, int fmt, const std::string& v, const xls::TXLSRuns& runs) {
        cell("rich", col, row, fmt);
        out.raw(",\"value\":").str(v).raw(",\"runs\":[");
        for (std::size_t i = 0; i < runs.size(); ++i) {
            // Runs print as a list of [first, second] pairs, with a comma before every pair but
            // the first.
            out.raw(i ? ",[" : "[").num(runs[i].first).raw(",").num(runs[i].second).raw("]");
        }
        out.raw("]}\n");
    };
    r.OnFormulaCell = [&](xls::TXLSRead&, int col, int row, const std::string& formula) {
        out.raw("{\"event\":\"formula\",\"row\":").num(row).raw(",\"col\":").num(col).raw(",\"formula\":");
        out.str(formula).raw("}\n");
    };
    try {
        r.Read();
    } catch (const okv::Error& e) {
        // The events already built go to stdout before the error text goes to stderr, and the exit
        // status is 1.
        out.flush();
        std::cerr << "okvcalc: " << files[0] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace okv::cli
