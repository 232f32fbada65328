#pragma once
// Export of a generated parts list, in the three file types of the Export
// dialog: the spreadsheet (from the parts table), rich text and plain text
// (from the rendered lines). Each file replaces any file of that name in one
// atomic step; a failure raises okv::Error with the system's text and leaves
// the old file and no temporary behind.

#include <array>
#include <string>
#include <string_view>

namespace okv {

namespace xls {
class TCustomXLSWrite;
}
struct PartsList;

// The types of the Export dialog, in its order (the type, not the
// extension, decides the format).
enum class ExportType { Spreadsheet = 1, RichText = 2, PlainText = 3 };

struct ExportFileType {
    ExportType type;
    std::string_view description; // ".xls -  Spreadsheet (Excel)", two blanks after the hyphen
    std::string_view pattern;     // "*.xls"
    std::string_view extension;   // "xls": added to a name typed without one
};
inline constexpr std::array<ExportFileType, 3> ExportFileTypes = {{
    {ExportType::Spreadsheet, ".xls -  Spreadsheet (Excel)", "*.xls", "xls"},
    {ExportType::RichText, ".rtf -  Rich Text Format (Word)", "*.rtf", "rtf"},
    {ExportType::PlainText, ".txt -  Text (Notepad)", "*.txt", "txt"},
}};
inline constexpr std::string_view ExportDialogTitle = "Export";

// The spreadsheet: one more bold cell format added to `writer`'s formats (the
// writer lives as long as the window that exports, so each export adds one),
// the headings and the totals in it, the items plain, prices as numbers, and
// the four column widths. The writer's file is abandoned on every error.
void exportSpreadsheet(xls::TCustomXLSWrite& writer, const PartsList& list, const std::string& path);
// The rendered list as RTF: the bold underlined title and every line.
void exportRichText(const PartsList& list, const std::string& path);
// Every rendered line in Windows-1252, each ended by CR LF.
void exportPlainText(const PartsList& list, const std::string& path);
// The file type's export.
void exportPartsList(ExportType type, xls::TCustomXLSWrite& writer, const PartsList& list, const std::string& path);

// The bytes of the plain-text export.
std::string plainTextBytes(const PartsList& list);

} // namespace okv
