/*
 * Writes a generated parts list to disk in one of three formats. The spreadsheet is built cell by
 * cell from the PartsGrid table, while RTF and Windows-1252 plain text are built from the rendered
 * Parts_List lines. exportPartsList picks the writer from the ExportType. The spreadsheet path
 * adds a bold format to the caller's writer, opens the file, and writes the headings, item rows,
 * totals and column widths before closing it; any exception abandons the file and is rethrown.
 */
#include "partslist/parts_list_export.h"

#include "partslist/parts_list_generation.h"
#include "platform/code_page.h"
#include "platform/file_write.h"
#include "platform/rtf_writer.h"
#include "pricing/price_store.h"
#include "xls/xls_write.h"

namespace okv {

namespace {

constexpr int ColumnCount = PartsList::Columns;

// A price cell as the number it holds (the price check leaves only digits).
void writeNumberCell(xls::TCustomXLSWrite& w, const PartsList& list, int row, int col, int format)
{
    const std::string& text = list.PartsGrid.cell(row, col);
    // Empty cells are skipped rather than written as 0, and a cell that does not parse as a stored
    // price is skipped too, so the spreadsheet shows a blank there.
    if (text.empty())
        return;
    const auto value = parseStoredPrice(text);
    if (!value)
        return;
    w.WriteNumber(col, row, static_cast<double>(*value), format);
}

} // namespace

void exportSpreadsheet(xls::TCustomXLSWrite& w, const PartsList& list, const std::string& path)
{
    xls::TCellFormat& bold = w.Formats.Add();
    bold.Font.Style |= xls::xfsBold;
    // The format just added is the last one, so its index is Count - 1; that index is passed for
    // the heading and totals cells.
    const int heading = w.Formats.Count() - 1;
    try {
        w.SetXLSVersion(xls::xls97);
        w.FileName = path;
        w.OpenFile();
        for (int row = 0; row < PartsList::FirstItemRow; ++row)
            for (int col = 0; col < ColumnCount; ++col)
                w.WriteString(col, row, list.PartsGrid.cell(row, col), heading);
        // The loop runs one row past the last item, so the blank row before the totals is written
        // as well; the totals row follows separately with the heading format.
        for (int row = PartsList::FirstItemRow; row <= list.lastItemRow + 1; ++row) {
            for (int col = 0; col < PartsList::Price; ++col)
                w.WriteString(col, row, list.PartsGrid.cell(row, col), -1);
            writeNumberCell(w, list, row, PartsList::Price, -1);
            writeNumberCell(w, list, row, PartsList::DiscountPrice, -1);
        }
        const int totals = list.totalsRow();
        for (int col = 0; col < PartsList::Price; ++col)
            w.WriteString(col, totals, list.PartsGrid.cell(totals, col), heading);
        writeNumberCell(w, list, totals, PartsList::Price, heading);
        writeNumberCell(w, list, totals, PartsList::DiscountPrice, heading);
        w.SetColumnWidth(0, 0, 900, -1);
        w.SetColumnWidth(1, 2, 3700, -1);
        w.SetColumnWidth(3, 3, 12000, -1);
        w.SetColumnWidth(4, 5, 2500, -1);
        w.CloseFile();
    } catch (...) {
        w.AbandonFile();
        throw;
    }
}

void exportRichText(const PartsList& list, const std::string& path) { saveRtf(list.Parts_List, path); }

std::string plainTextBytes(const PartsList& list)
{
    CodePageEncoder windows1252(1252);
    std::string bytes;
    for (const Paragraph& p : list.Parts_List.paragraphs()) {
        bytes += windows1252.encode(p.text);
        // CR LF follows every line, the last one included.
        bytes += "\r\n";
    }
    return bytes;
}

void exportPlainText(const PartsList& list, const std::string& path) { writeFileAtomically(path, plainTextBytes(list)); }

void exportPartsList(ExportType type, xls::TCustomXLSWrite& writer, const PartsList& list, const std::string& path)
{
    switch (type) {
    case ExportType::Spreadsheet: exportSpreadsheet(writer, list, path); break;
    case ExportType::RichText: exportRichText(list, path); break;
    case ExportType::PlainText: exportPlainText(list, path); break;
    }
}

} // namespace okv
