// The spreadsheet reader on files written by other spreadsheet programs: every
// cell of each expectation file with its value, event and format index;
// formula texts; cell formats; malformed and encrypted files.

#include "platform/dialog_port.h"
#include "platform/error.h"
#include "tests/support/command.h"
#include "xls_read_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <tuple>

using namespace xlstest;
using okv::xls::TXLSRead;

namespace {

// Ends with a slash, so fixture names are appended directly.
const std::string fixtures = std::string(OKV_TEST_DATA_DIR) + "/fixtures/";

// Every .jsonl file directly in the fixtures folder names a good fixture. Subfolders such as
// malformed are not visited. Names are sorted for a stable order.
std::vector<std::string> goodFixtures()
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(fixtures))
        if (e.path().extension() == ".jsonl")
            names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Blank lines are skipped. A malformed line throws from parseJson.
std::vector<Json> readLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<Json> out;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            out.push_back(parseJson(line));
    return out;
}

// Compares the cell events with the expectation lines of a fixture.
void expectCells(const std::vector<Event>& events, const std::string& name)
{
    auto lines = readLines(fixtures + name + ".jsonl");
    ASSERT_FALSE(lines.empty());
    const Json& meta = at(lines[0], "meta");
    std::vector<std::pair<int, std::string>> sheets, expectedSheets;
    // The pointers address elements of events, which is const here and so stays unchanged while
    // the map is used.
    std::map<std::tuple<int, int, int>, const Event*> cells;
    std::set<std::tuple<int, int, int>> formulas;
    for (const auto& e : events) {
        if (e.type == "sheet") {
            sheets.emplace_back(e.sheet, e.text);
        } else if (e.type == "formula") {
            formulas.insert({e.sheet, e.row, e.col});
        } else if (e.type != "row" && e.type != "col") {
            EXPECT_TRUE(cells.emplace(std::make_tuple(e.sheet, e.row, e.col), &e).second)
                << "two events for " << e.row << "," << e.col;
        }
    }
    for (const auto& s : at(meta, "sheets").array)
        expectedSheets.emplace_back(static_cast<int>(at(s, "index").number), at(s, "name").string);
    EXPECT_EQ(sheets, expectedSheets);

    for (std::size_t i = 1; i < lines.size(); ++i) {
        const Json& x = lines[i];
        // Missing members read as 0 through at().
        auto key = std::make_tuple(static_cast<int>(at(x, "sheet").number), static_cast<int>(at(x, "row").number),
                                   static_cast<int>(at(x, "col").number));
        SCOPED_TRACE(name + " sheet " + std::to_string(std::get<0>(key)) + " row " + std::to_string(std::get<1>(key)) +
                     " col " + std::to_string(std::get<2>(key)));
        auto it = cells.find(key);
        // An "unreported" line demands that no event exists for that cell.
        if (at(x, "type").string == "unreported") {
            EXPECT_EQ(it, cells.end());
            continue;
        }
        // ASSERT leaves expectCells, so later lines of this fixture go unchecked.
        ASSERT_NE(it, cells.end());
        const Event& e = *it->second;
        // Erased so the final loop sees only cells that no line claimed.
        cells.erase(it);
        // The event type may be the main type or any of alt_types.
        std::set<std::string> types{at(x, "type").string};
        for (const auto& t : at(x, "alt_types").array)
            types.insert(t.string);
        EXPECT_TRUE(types.count(e.type)) << "event " << e.type << ", expected " << at(x, "type").string;
        EXPECT_EQ(e.format, static_cast<int>(at(x, "xf_index").number));
        // Blank lines carry no formula_value.
        if (at(x, "type").string != "blank") {
            EXPECT_EQ(e.formulaValue, at(x, "formula_value").boolean);
        }
        // The value is compared by its JSON type. A null or missing value skips the check. Numbers
        // are compared exactly.
        const Json& v = at(x, "value");
        if (v.isNumber()) {
            EXPECT_EQ(e.number, v.number);
        } else if (v.isString()) {
            EXPECT_EQ(e.text, v.string);
        } else if (v.isBool()) {
            EXPECT_EQ(e.flag, v.boolean);
        }
        if (x.find("runs")) {
            okv::xls::TXLSRuns runs;
            for (const auto& r : at(x, "runs").array)
                runs.emplace_back(static_cast<int>(r.array.at(0).number), static_cast<int>(r.array.at(1).number));
            EXPECT_EQ(e.runs, runs);
        }
        if (x.find("formula_event")) {
            // A true formula_event demands exactly one formula event at the cell; false demands
            // none.
            EXPECT_EQ(formulas.count(key) == 1, at(x, "formula_event").boolean);
        }
    }
    for (const auto& [key, e] : cells)
        ADD_FAILURE() << name << ": cell not in the expectation: " << e->type << " " << e->row << "," << e->col;
}

} // namespace

TEST(XlsReadFixtures, EveryCellOfEveryGoodFileAsExpected)
{
    auto names = goodFixtures();
    // Guards against a missing or emptied fixtures folder, which would make the loop check
    // nothing.
    ASSERT_GE(names.size(), 13u);
    for (const auto& name : names) {
        TXLSRead r;
        okv::RecordingDialogPort dialogs;
        r.Dialogs = &dialogs;
        std::vector<Event> events;
        collect(r, events);
        r.FileName = fixtures + name + ".xls";
        r.Read();
        // texts()[0] is read only when a dialog was shown.
        EXPECT_TRUE(dialogs.shown().empty()) << name << ": " << (dialogs.shown().empty() ? "" : dialogs.texts()[0]);
        expectCells(events, name);
    }
}

// The grades are 1 for BIFF2, 3 for BIFF4, 5 for BIFF5 and 6 for BIFF8, matching the file names.
TEST(XlsReadFixtures, VersionGrades)
{
    const std::pair<const char*, int> cases[] = {
        {"sheetjs-biff2-values-dev", 1}, {"sheetjs-biff4-numformats-dev", 3}, {"gnumeric-biff5-richtext-dev", 5},
        {"lo-biff8-pricelist-dev", 6},
    };
    for (const auto& [name, grade] : cases) {
        TXLSRead r;
        r.FileName = fixtures + name + ".xls";
        r.Read();
        EXPECT_EQ(r.Grade(), grade) << name;
    }
}

TEST(XlsReadFixtures, FormulaTexts)
{
    struct Case {
        const char* file;
        int sheet, row, col;
        const char* text;
    };
    const Case cases[] = {
        {"lo-biff8-formulas-dev", 0, 2, 1, "A1+B1"},
        {"lo-biff8-formulas-dev", 0, 3, 1, "A1*B1-2"},
        {"lo-biff8-formulas-dev", 0, 4, 1, "SUM(A1:B1;10;Data!B2)"},
        {"lo-biff8-formulas-dev", 0, 5, 1, "ROUND(A1/7;2)"},
        {"lo-biff8-formulas-dev", 0, 6, 1, "IF(A1>B1;\"big\";\"small\")"},
        {"lo-biff8-formulas-dev", 0, 7, 1, "A1&\" \"&C1"},
        {"lo-biff8-formulas-dev", 0, 8, 1, "CONCATENATE(\"x\";C1;\"-\";B1)"},
        {"lo-biff8-formulas-dev", 0, 12, 1, "AND(D1;A1<B1)"},
        {"lo-biff8-formulas-dev", 0, 15, 1, "NA()"},
        {"lo-biff8-formulas-dev", 0, 16, 1, "SQRT(-1)"},
        {"lo-biff8-formulas-dev", 0, 18, 1, "IF(A1>0;\"\";\"x\")"},
        {"lo-biff8-formulas-dev", 0, 19, 1, "VLOOKUP(\"beta\";Data!A2:B4;2;FALSE)"},
        {"lo-biff8-formulas-dev", 0, 21, 1, "MAX(A1;B1;Data!B3;7)"},
        {"lo-biff8-formulas-dev", 0, 25, 1, "OR(FALSE;NOT(D1))"},
        {"lo-biff8-formulas-dev", 0, 26, 1, "INT(-7.5)+MOD(17;5)"},
        {"gnumeric-biff5-multisheet-dev", 2, 0, 1, "SUM('Price List'!D2:D13)"},
        {"gnumeric-biff5-multisheet-dev", 2, 4, 1, "'Read me'!A1"},
        {"xlwt-biff8-pricelist-dev", 0, 3, 4, "D4*0.8"},
        {"lo-biff8-dates-dev", 0, 10, 1, "DATE(2021;5;17)+0.5"},
    };
    // Each file is read once and cached. A file that gave no events would be read again for each
    // of its cases.
    std::map<std::string, std::vector<Event>> read;
    for (const auto& c : cases) {
        auto& events = read[c.file];
        if (events.empty()) {
            TXLSRead r;
            collect(r, events);
            r.FileName = fixtures + c.file + ".xls";
            r.Read();
        }
        // "(none)" marks a missing formula event. If several events match, the last one wins.
        std::string found = "(none)";
        for (const auto& e : events)
            if (e.type == "formula" && e.sheet == c.sheet && e.row == c.row && e.col == c.col)
                found = e.text;
        EXPECT_EQ(found, c.text) << c.file << " " << c.row << "," << c.col;
    }
    // The argument separator is the caller's.
    TXLSRead r;
    std::vector<Event> events;
    collect(r, events);
    // Replaces the ";" seen in the cases above. Row 5, column 1 is the ROUND formula.
    r.FuncArgSeparator = ",";
    r.FileName = fixtures + "lo-biff8-formulas-dev.xls";
    r.Read();
    bool seen = false;
    for (const auto& e : events)
        if (e.type == "formula" && e.row == 5 && e.col == 1) {
            EXPECT_EQ(e.text, "ROUND(A1/7,2)");
            seen = true;
        }
    EXPECT_TRUE(seen);
}

TEST(XlsReadFixtures, CellFormatsOfTheStylesFile)
{
    // Checked against python3-xlrd with formatting_info.
    TXLSRead r;
    r.FileName = fixtures + "lo-biff8-styles-dev.xls";
    r.Read();
    struct Case {
        int xf;
        bool italic, strike;
        int size;
        std::uint32_t fill;
        std::array<int, 5> borders; // left, top, right, bottom, diagonal
        int align;
    };
    const Case cases[] = {
        {15, false, false, 10, 0x000000, {0, 0, 0, 0, 0}, 0}, // automatic fill: outside the palette
        {23, true, false, 10, 0x000000, {0, 0, 0, 0, 0}, 0},
        {25, false, true, 10, 0x000000, {0, 0, 0, 0, 0}, 0},
        {27, false, false, 16, 0x000000, {0, 0, 0, 0, 0}, 0},
        {29, false, false, 10, 0xFFFF00, {0, 0, 0, 0, 0}, 0},
        {31, false, false, 10, 0x0000FF, {0, 0, 0, 0, 0}, 0},
        {33, false, false, 10, 0x000000, {0, 0, 0, 7, 0}, 0},
        {35, false, false, 10, 0x000000, {0, 0, 3, 4, 0}, 0},
        {37, false, false, 10, 0x000000, {0, 0, 0, 0, 0}, 1},
        {39, false, false, 10, 0x000000, {0, 0, 0, 0, 0}, 3},
        {43, true, false, 10, 0x99CCFF, {0, 0, 0, 0, 0}, 2},
        {45, false, false, 10, 0xCCFFCC, {0, 0, 0, 1, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("XF " + std::to_string(c.xf));
        auto font = r.GetFormatFont(c.xf);
        EXPECT_EQ(font.name, "DejaVu Sans");
        EXPECT_EQ(font.italic, c.italic);
        EXPECT_EQ(font.strikeOut, c.strike);
        EXPECT_EQ(font.size, c.size);
        EXPECT_EQ(r.GetFormatColor(c.xf), c.fill);
        for (int side = 0; side < 5; ++side)
            EXPECT_EQ(r.GetFormatBorder(c.xf, side), c.borders[static_cast<std::size_t>(side)]) << "side " << side;
        EXPECT_EQ(r.GetFormatHorizAlignment(c.xf), c.align);
    }
    // The font of XF 31 is the tenth FONT record: number 4 is skipped.
    EXPECT_EQ(r.GetFormatFont(31).colorIndex, 9);
    // Index -1 answers white instead of an error.
    EXPECT_EQ(r.GetFormatColor(-1), 0xFFFFFFu);
    try {
        // XFCount() is the first index past the end, and its error message includes the index.
        r.GetFormatColor(r.XFCount());
        ADD_FAILURE() << "no error";
    } catch (const okv::Error& e) {
        EXPECT_EQ(std::string(e.what()), "Format index out of range (" + std::to_string(r.XFCount()) + ")");
    }
    // The unary + turns each captureless lambda into a function pointer, so all five share one
    // type in the list.
    for (auto query : {+[](TXLSRead& x, int i) { x.GetFormatFont(i); }, +[](TXLSRead& x, int i) { x.FormatValue(i, 1); },
                       +[](TXLSRead& x, int i) { x.IsDateFormat(i); }, +[](TXLSRead& x, int i) { x.GetFormatBorder(i, 0); },
                       +[](TXLSRead& x, int i) { x.GetFormatHorizAlignment(i); }}) {
        try {
            query(r, 9999);
            ADD_FAILURE() << "no error";
        } catch (const okv::Error& e) {
            // These queries give the message without the index.
            EXPECT_STREQ(e.what(), "Format index out of range");
        }
    }
}

// The BIFF4 file answers fixed defaults instead of reading format records.
TEST(XlsReadFixtures, OldVersionsAnswerDefaultFormats)
{
    TXLSRead r;
    r.FileName = fixtures + "sheetjs-biff4-numformats-dev.xls";
    r.Read();
    EXPECT_EQ(r.GetFormatFont(3).name, "Arial");
    EXPECT_EQ(r.GetFormatFont(3).size, 10);
    EXPECT_EQ(r.GetFormatColor(3), 0xFFFFFFu);
    EXPECT_EQ(r.GetFormatHorizAlignment(3), 0);
    EXPECT_EQ(r.GetFormatBorder(3, 1), 0);
    EXPECT_FALSE(r.IsDateFormat(3));
}

TEST(XlsReadFixtures, MalformedFilesGiveTheirErrorAndNoCrash)
{
    struct Case {
        const char* file;
        const char* openingError; // thrown by Read, or nullptr
        std::vector<std::string> recordErrors; // one of these shown, or none expected when empty
        // When set, the case only checks that Read returns or throws an okv::Error.
        bool anyOutcome;
    };
    const Case cases[] = {
        {"junk-csv.xls", "File is not a Excel file", {}, false},
        {"cfb-no-workbook.xls", "File is not a Excel Workbook", {}, false},
        {"notbof-blank.xls", "File is not a Excel file", {}, false},
        {"sst-count-high.xls", nullptr, {"CONTINUE record missing", "SST Buffer owerflow ("}, false},
        {"lo-biff8-encrypted-dev.xls", nullptr, {"Can not read, file is encrypted"}, false},
        {"reclen-past-end-biff8.xls", nullptr, {}, true},
        {"trunc-lo-biff8-pricelist-dev-5461.xls", nullptr, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TXLSRead r;
        okv::RecordingDialogPort dialogs;
        r.Dialogs = &dialogs;
        std::vector<Event> events;
        collect(r, events);
        r.FileName = fixtures + "malformed/" + c.file;
        std::string thrown;
        try {
            r.Read();
        } catch (const okv::Error& e) {
            thrown = e.what();
        }
        if (c.anyOutcome)
            continue;
        // A null openingError demands that Read does not throw.
        EXPECT_EQ(thrown, c.openingError ? c.openingError : "");
        if (c.openingError) {
            // A file refused on opening reports no events.
            EXPECT_TRUE(events.empty());
        }
        if (!c.recordErrors.empty()) {
            ASSERT_FALSE(dialogs.shown().empty());
            bool match = false;
            for (const auto& want : c.recordErrors)
                match = match || dialogs.texts()[0].rfind(want, 0) == 0;
            EXPECT_TRUE(match) << dialogs.texts()[0];
        }
    }
}

// One file under three error levels. Record 2 is where the encryption is met.
TEST(XlsReadFixtures, EncryptedWorkbookUnderEachErrorLevel)
{
    const std::string file = fixtures + "malformed/lo-biff8-encrypted-dev.xls";
    {
        TXLSRead r;
        okv::RecordingDialogPort dialogs;
        r.Dialogs = &dialogs;
        std::vector<Event> events;
        collect(r, events);
        r.FileName = file;
        r.ErrorLevel = okv::xls::xelMessage;
        r.Read();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        // At the message level, the dialog adds the record number and asks whether to go on,
        // separated by carriage returns.
        EXPECT_EQ(dialogs.texts()[0], "Can not read, file is encrypted\rRec# 2\rContinue?");
        EXPECT_EQ(dialogs.shown()[0].buttons, okv::DialogButtons::YesNo);
        // What follows is encrypted: nothing of it is reported as cells.
        EXPECT_TRUE(events.empty());
    }
    {
        TXLSRead r;
        okv::RecordingDialogPort dialogs;
        r.Dialogs = &dialogs;
        r.FileName = file;
        r.ErrorLevel = okv::xls::xelException;
        int lastProgress = -1;
        r.OnProgress = [&](TXLSRead&, int v) { lastProgress = v; };
        // Read is not wrapped in try here: at the exception level, the error is shown in an Ok
        // dialog and the read still reports progress 100.
        r.Read();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.texts()[0], "Can not read, file is encrypted");
        EXPECT_EQ(dialogs.shown()[0].buttons, okv::DialogButtons::Ok);
        EXPECT_EQ(lastProgress, 100);
    }
    {
        TXLSRead r;
        okv::RecordingDialogPort dialogs;
        r.Dialogs = &dialogs;
        r.FileName = file;
        r.ErrorLevel = okv::xls::xelIgnore;
        r.Read();
        EXPECT_TRUE(dialogs.shown().empty());
        // At the ignore level, nothing is shown, and the error stays queryable afterwards.
        EXPECT_EQ(r.LastErrorText(), "Can not read, file is encrypted");
        EXPECT_EQ(r.LastErrorRecord(), 2);
    }
}

TEST(XlsReadFixtures, MissingFileName)
{
    TXLSRead r;
    // A name of only spaces counts as missing.
    r.FileName = "   ";
    try {
        r.Read();
        FAIL() << "no error";
    } catch (const okv::Error& e) {
        EXPECT_STREQ(e.what(), "Filename is missing");
    }
}

// What cannot be read is said so with an okv::Error, and nothing more is read
// of a file than its first bytes allow: a device without end, or a file too
// large to be a workbook, is refused before its content is read.
TEST(XlsReadFixtures, InputsThatAreNoWorkbook)
{
    const auto dir = tempFolder() / "inputs";
    std::filesystem::create_directories(dir);
    const auto huge = dir / "huge.xls";
    {
        // A BIFF4 BOF, then a hole of 300 MB that takes no room on disk.
        std::ofstream(huge, std::ios::binary).write("\x09\x04\x06\x00\x00\x00\x10\x00\x00\x00", 10);
        // resize_file extends the file with a hole, so the 300 MB size costs no disk space.
        std::filesystem::resize_file(huge, std::uintmax_t(300) << 20);
    }
    // A directory and a missing file fail on opening. /dev/zero never ends and does not start with
    // a BOF. The huge file must be refused by its size before its content is read.
    const std::pair<std::string, std::string> cases[] = {
        {dir.string(), "Cannot read the file: Is a directory"},
        {(dir / "missing.xls").string(), "Cannot read the file: No such file or directory"},
        {"/dev/zero", "File is not a Excel file"},
        {huge.string(), "File is too large to be a workbook"},
    };
    for (const auto& [file, message] : cases) {
        TXLSRead r;
        r.FileName = file;
        std::string thrown;
        try {
            r.Read();
        } catch (const okv::Error& e) {
            thrown = e.what();
        }
        EXPECT_EQ(thrown, message) << file;
    }
    // EXPECT does not abort, so the folder is removed unless something throws.
    std::filesystem::remove_all(dir);
}

// ---- okvcalc xls-dump -------------------------------------------------------

namespace {

// Runs okvcalc xls-dump through the shell with the path quoted.
okv::test::CommandRun runDump(const std::string& file)
{
    return okv::test::okvcalcRun("xls-dump " + okv::test::shellQuoted(file));
}

// Turns the dump's JSON lines into Events. Dump lines carry no sheet index, so each sheet line
// sets the sheet for the lines after it. Missing members read as 0 or empty through at().
std::vector<Event> dumpEvents(const std::string& out)
{
    std::vector<Event> events;
    int sheet = 0;
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find('\n', start);
        Json j = parseJson(out.substr(start, end - start));
        // When no newline follows, the rest of the output is the last line. A trailing newline
        // ends the loop without an empty line.
        start = end == std::string::npos ? out.size() : end + 1;
        Event e;
        e.type = at(j, "event").string;
        if (e.type == "sheet")
            sheet = static_cast<int>(at(j, "index").number);
        e.sheet = sheet;
        e.row = static_cast<int>(at(j, "row").number);
        e.col = static_cast<int>(at(j, "col").number);
        e.format = static_cast<int>(at(j, "format").number);
        e.formulaValue = at(j, "formula_value").boolean;
        // The value goes to the field of its JSON type, and a missing value leaves the text empty.
        // Formula and sheet lines then overwrite the text with their formula or name.
        if (at(j, "value").isNumber())
            e.number = at(j, "value").number;
        else if (at(j, "value").isBool())
            e.flag = at(j, "value").boolean;
        else
            e.text = at(j, "value").string;
        if (e.type == "formula")
            e.text = at(j, "formula").string;
        if (e.type == "sheet")
            e.text = at(j, "name").string;
        for (const auto& r : at(j, "runs").array)
            e.runs.emplace_back(static_cast<int>(r.array.at(0).number), static_cast<int>(r.array.at(1).number));
        events.push_back(e);
    }
    return events;
}

} // namespace

TEST(XlsDumpCommand, EveryGoodFileAsExpected)
{
    for (const auto& name : goodFixtures()) {
        const auto run = runDump(fixtures + name + ".xls");
        ASSERT_EQ(run.status, 0) << name;
        // The dump must give the same cells as the reader's callbacks.
        expectCells(dumpEvents(run.out), name);
    }
}

TEST(XlsDumpCommand, LinesOfEachKind)
{
    const auto run = runDump(fixtures + "xlwt-biff8-pricelist-dev.xls");
    ASSERT_EQ(run.status, 0);
    for (const char* line : {
             R"({"event":"sheet","index":0,"name":"Price List"})",
             R"({"event":"col","col1":2,"col2":2,"format":15,"width":7680})",
             R"({"event":"row","row":0,"col1":0,"col2":4,"format":-1,"height":255})",
             R"({"event":"string","row":0,"col":0,"format":17,"value":"Part Number","formula_value":false})",
             R"({"event":"formula","row":3,"col":4,"formula":"D4*0.8"})",
         })
        EXPECT_NE(run.out.find(std::string(line) + "\n"), std::string::npos) << line;
    // Numbers carry the text of their cell format.
    const std::pair<const char*, const char*> formatted[] = {
        {"gnumeric-biff8-numformats-dev.xls",
         R"({"event":"number","row":3,"col":1,"format":25,"value":-9876.5,"formula_value":false,"text":"-9,876.50"})"},
        {"gnumeric-biff8-numformats-dev.xls",
         R"({"event":"number","row":9,"col":1,"format":26,"value":99.95,"formula_value":false,"text":"99.95 €"})"},
        {"lo-biff8-dates-dev.xls",
         R"({"event":"datetime","row":2,"col":1,"format":22,"value":42185.333333333336,"formula_value":false,"text":"Jun-15"})"},
        {"lo-biff8-dates-dev.xls",
         R"({"event":"datetime","row":6,"col":1,"format":26,"value":42185.333333333336,"formula_value":false,"text":"08:00:00.000"})"},
    };
    for (const auto& [file, line] : formatted)
        EXPECT_NE(runDump(fixtures + file).out.find(std::string(line) + "\n"), std::string::npos) << line;
    const auto enc = runDump(fixtures + "malformed/lo-biff8-encrypted-dev.xls");
    EXPECT_EQ(enc.status, 0);
    // The encrypted file exits with 0 and gives a single error line naming record 2.
    EXPECT_EQ(enc.out, "{\"event\":\"error\",\"record\":2,\"text\":\"Can not read, file is encrypted\"}\n");
    for (const char* bad : {"junk-csv.xls", "cfb-no-workbook.xls", "notbof-blank.xls"})
        EXPECT_EQ(runDump(fixtures + "malformed/" + bad).status, 1) << bad;
}

// A file that cannot be read: one line on stderr naming the program and the
// file, nothing of the container library's own logging, exit status 1.
TEST(XlsDumpCommand, ErrorsNameTheProgramAndTheFile)
{
    const auto dir = tempFolder() / "dump-errors";
    std::filesystem::create_directories(dir);
    const std::string damaged = std::string(OKV_TEST_DATA_DIR) + "/regressions/cfb-oversized-entry.xls";
    const std::pair<std::string, std::string> cases[] = {
        {dir.string(), "Cannot read the file: Is a directory"},
        {"/dev/zero", "File is not a Excel file"},
        {fixtures + "malformed/cfb-no-workbook.xls", "File is not a Excel Workbook"},
        {damaged, "File is a damaged compound document: its structure is inconsistent"},
    };
    for (const auto& [file, message] : cases) {
        const std::string err = (dir / "err.txt").string();
        // stdout is discarded and stderr goes to a file. The double quotes hold only for paths
        // without a double quote.
        const std::string cmd = std::string("\"") + OKVCALC_PATH + "\" xls-dump \"" + file + "\" > /dev/null 2> \"" + err + "\"";
        const int status = std::system(cmd.c_str());
        std::ifstream in(err);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // WIFEXITED and WEXITSTATUS decode the POSIX wait status that system returns.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << file;
        // Exact equality means nothing else reached stderr.
        EXPECT_EQ(text, "okvcalc: " + file + ": " + message + "\n");
    }
    std::filesystem::remove_all(dir);
}
