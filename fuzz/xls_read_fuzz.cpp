// Fuzz target of the spreadsheet reader: any bytes as an .xls file, every
// event and every format query exercised. Crashes, reads outside a buffer,
// undefined behaviour, hangs and unbounded allocation are findings, and so
// is any line of the container library's logging on stderr (the reader keeps
// it to itself).

#include "platform/dialog_port.h"
#include "platform/error.h"
#include "xls/xls_read.h"

#include <cstddef>
#include <cstdint>

namespace {

void queries(okv::xls::TXLSRead& r, int format, double v)
{
    try {
        (void)r.FormatValue(format, v);
        (void)r.IsDateFormat(format);
        (void)r.GetFormatFont(format);
        (void)r.GetFormatColor(format);
        (void)r.GetFormatHorizAlignment(format);
        for (int side = 0; side < 5; ++side)
            (void)r.GetFormatBorder(format, side);
    } catch (const okv::Error&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    okv::RecordingDialogPort dialogs;
    okv::xls::TXLSRead r;
    r.Dialogs = &dialogs;
    r.ErrorLevel = okv::xls::xelMessage;
    std::size_t events = 0;
    r.OnSheet = [&](okv::xls::TXLSRead&, const std::string&, int, bool& readIt) { readIt = true; };
    r.OnRow = [&](okv::xls::TXLSRead& rd, int, int, int, int f, int) { queries(rd, f, 1.5); };
    r.OnCol = [&](okv::xls::TXLSRead& rd, int, int, int f, int) { queries(rd, f, -2); };
    r.OnBlankCell = [&](okv::xls::TXLSRead& rd, int, int, int f) { queries(rd, f, 0); };
    r.OnNumberCell = [&](okv::xls::TXLSRead& rd, int, int, int f, double v, bool) { queries(rd, f, v); };
    r.OnDateTimeCell = [&](okv::xls::TXLSRead& rd, int, int, int f, double v, bool) { queries(rd, f, v); };
    r.OnStringCell = [&](okv::xls::TXLSRead&, int, int, int, const std::string& s, bool) { events += s.size(); };
    r.OnBoolCell = [&](okv::xls::TXLSRead&, int, int, int, bool, bool) { ++events; };
    r.OnRichCell = [&](okv::xls::TXLSRead&, int, int, int, const std::string& s, const okv::xls::TXLSRuns& runs) {
        events += s.size() + runs.size();
    };
    r.OnFormulaCell = [&](okv::xls::TXLSRead&, int, int, const std::string& s) { events += s.size(); };
    r.OnProgress = [&](okv::xls::TXLSRead&, int) { ++events; };
    r.OnUnhandled = [&](okv::xls::TXLSRead&, int, int len, const std::uint8_t*) { events += static_cast<std::size_t>(len); };
    try {
        r.ReadMemory({data, size});
    } catch (const okv::Error&) {
    }
    return 0;
}
