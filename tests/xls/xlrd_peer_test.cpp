// Files of each version opened by an independent reader, python3-xlrd, run
// by Debian's own python3 (the one that has the module).

#include "tests/support/command.h"
#include "xls/xls_write.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace okv::xls;
namespace fs = std::filesystem;

namespace {

// SetUp checks that this fixed interpreter is executable and can import xlrd before any test uses
// it.
const char* const python = "/usr/bin/python3";

// Standard error is appended to standard output, so a Python traceback appears in the compared
// text of a failing EXPECT_EQ.
std::string run(const std::string& command)
{
    const okv::test::CommandRun r = okv::test::runCommand(command);
    return r.out + r.err;
}

// The second script argument is 1 or 0 for formatting, and an encoding may follow. The path is put
// inside single quotes for the shell, so it must not contain one itself.
std::string xlrdDump(const fs::path& file, bool formatting, const std::string& encoding = "")
{
    return run(std::string(python) + " " + OKV_TEST_DATA_DIR "/xlrd_dump.py '" + file.string() + "' " +
               (formatting ? "1 " : "0 ") + encoding + " 2>&1");
}

// The parts-list export's layout: bold headings and totals, plain items.
void writePartsList(TXLSWrite& w)
{
    // The bold format is added before OpenFile, and its index is taken as Count() - 1.
    w.Formats.Add().Font.Style = xfsBold;
    const int h = w.Formats.Count() - 1;
    w.OpenFile();
    w.WriteString(0, 0, "Parts list", h);
    const char* heads[] = {"Qty", "Code", "Order code", "Description", "Price", "Total"};
    for (int c = 0; c < 6; ++c)
        w.WriteString(c, 1, heads[c], h);
    // The quantity is written as a string, so the dump expects "2" as text.
    w.WriteString(0, 2, "2", -1);
    w.WriteString(1, 2, "A0123456", -1);
    w.WriteString(2, 2, "NTAB1234", -1);
    w.WriteString(3, 2, "Bo\xC3\xAEtier d'extension", -1); // "Boîtier"
    w.WriteNumber(4, 2, 1299, -1);
    w.WriteNumber(5, 2, 2598, -1);
    w.WriteString(3, 4, "Total", h);
    w.WriteNumber(5, 4, 2598.5, h);
    // The arguments are the first column, the last column and the width. So columns 1 to 2 and 4
    // to 5 share widths, which gives the six width lines expected below.
    w.SetColumnWidth(0, 0, 900, -1);
    w.SetColumnWidth(1, 2, 3700, -1);
    w.SetColumnWidth(3, 3, 12000, -1);
    w.SetColumnWidth(4, 5, 2500, -1);
    w.CloseFile();
}

// Dump lines read "row,col kind value", with " bold" added for a bold font. WriteString takes the
// column before the row, so WriteString(c, 1, ...) appears as "1,c".
const std::string cells =
    "0,0 text Parts list bold\n"
    "1,0 text Qty bold\n1,1 text Code bold\n1,2 text Order code bold\n"
    "1,3 text Description bold\n1,4 text Price bold\n1,5 text Total bold\n"
    "2,0 text 2\n2,1 text A0123456\n2,2 text NTAB1234\n2,3 text Bo\xC3\xAEtier d'extension\n"
    "2,4 number 1299.0\n2,5 number 2598.0\n"
    "4,3 text Total bold\n4,5 number 2598.5 bold\n";
const std::string widths =
    "width 0 900\nwidth 1 3700\nwidth 2 3700\nwidth 3 12000\nwidth 4 2500\nwidth 5 2500\n";

class XlrdPeer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A missing interpreter or module fails the test instead of skipping it, and the test body
        // is then not run.
        if (access(python, X_OK) != 0 || run(std::string(python) + " -c 'import xlrd; print(1)'") != "1\n")
            GTEST_FAIL() << "python3-xlrd is needed (scripts/deps installs it)";
        // The process id and the test name keep the folders of concurrent runs and of different
        // tests apart. TearDown deletes the folder.
        dir_ = fs::temp_directory_path() /
               ("okv_xlrd_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

} // namespace

TEST_F(XlrdPeer, ReadsTheSameCellsValuesAndBoldInVersions8And5)
{
    // Both versions write to the same path, so the second write replaces the first. The bold flags
    // and column widths must survive in each version.
    for (TXLSVersion v : {xls97, xls50}) {
        TXLSWrite w;
        w.SetXLSVersion(v);
        w.FileName = (dir_ / "parts.xls").string();
        writePartsList(w);
        EXPECT_EQ(xlrdDump(dir_ / "parts.xls", true), "sheet Sheet1\n" + cells + widths) << "version " << v;
    }
}

TEST_F(XlrdPeer, ReadsVersion4Cells)
{
    TXLSWrite w;
    w.SetXLSVersion(xls40);
    w.FileName = (dir_ / "parts.xls").string();
    writePartsList(w);
    std::string plain;
    // Version 4 is dumped without formatting, so the " bold" suffix is cut from each expected
    // line. The size check keeps short lines from being compared out of range.
    for (std::size_t at = 0; at < cells.size();) {
        std::size_t nl = cells.find('\n', at);
        std::string line = cells.substr(at, nl - at);
        if (line.size() > 5 && line.compare(line.size() - 5, 5, " bold") == 0)
            line.resize(line.size() - 5);
        plain += line + "\n";
        at = nl + 1;
    }
    // A version-4 file holds one unnamed sheet.
    EXPECT_EQ(xlrdDump(dir_ / "parts.xls", false, "cp1252"), "sheet Sheet 1\n" + plain);
}

TEST_F(XlrdPeer, ReadsSeveralSheetsAndLongSharedTexts)
{
    TXLSWrite w;
    w.SetXLSVersion(xls97);
    w.FileName = (dir_ / "book.xls").string();
    w.Sheets = {"One", "Two"};
    w.OpenFile();
    std::string expected = "sheet One\n";
    // 8300 characters exceed the size limit of one version-8 record, so the text must span more
    // than one record.
    const std::string longText(8300, 'x');
    w.WriteString(0, 0, longText, -1);
    expected += "0,0 text " + longText + "\n";
    // 2999 texts that repeat every 1000 values fill the shared table with many duplicates.
    for (int r = 1; r < 3000; ++r) {
        std::string t = "Item " + std::to_string(r % 1000);
        w.WriteString(1, r, t, -1);
        expected += std::to_string(r) + ",1 text " + t + "\n";
    }
    // The second name in Sheets, "Two", is the name of the sheet that NextSheet starts.
    w.NextSheet();
    w.WriteString(2, 1, "\xE2\x82\xAC 5", -1); // euro sign: 16-bit text
    expected += "sheet Two\n1,2 text \xE2\x82\xAC 5\n";
    w.CloseFile();
    EXPECT_EQ(xlrdDump(dir_ / "book.xls", false), expected);
}
