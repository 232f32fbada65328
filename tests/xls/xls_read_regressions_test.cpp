// Hostile files kept in tests/xls/regressions (from fuzzing and review) are
// replayed through every event and format query; each must end normally.

#include "platform/dialog_port.h"
#include "platform/error.h"
#include "xls_read_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace xlstest;
using okv::xls::TXLSRead;

namespace {

// What one replay left: the collected events and the dialog texts. thrown holds the message of an
// okv::Error from ReadMemory (empty if none); lastProgress stays -1 when no progress was reported.
struct Replay {
    std::vector<Event> events;
    std::vector<std::string> errors;
    std::string thrown;
    int lastProgress = -1;
};

// Reads the whole file into memory and drives the reader through ReadMemory, so no file name is
// set.
Replay replay(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Replay out;
    TXLSRead r;
    okv::RecordingDialogPort dialogs;
    r.Dialogs = &dialogs;
    collect(r, out.events);
    // Keeps the collecting handler from collect() and wraps it, so every number cell also runs the
    // format queries on its format index. An okv::Error from a query is swallowed so the read goes
    // on.
    auto numbers = r.OnNumberCell;
    r.OnNumberCell = [&](TXLSRead& x, int col, int row, int fmt, double v, bool f) {
        numbers(x, col, row, fmt, v, f);
        try {
            (void)x.FormatValue(fmt, v);
            (void)x.GetFormatFont(fmt);
            (void)x.GetFormatColor(fmt);
        } catch (const okv::Error&) {
        }
    };
    // Only the last value is kept. 100 is taken as a read that ran to its end.
    r.OnProgress = [&](TXLSRead&, int v) { out.lastProgress = v; };
    try {
        r.ReadMemory(bytes);
    } catch (const okv::Error& e) {
        out.thrown = e.what();
    }
    // Dialog texts are gathered whether or not ReadMemory threw.
    out.errors = dialogs.texts();
    return out;
}

std::size_t count(const std::vector<Event>& events, const std::string& type)
{
    return static_cast<std::size_t>(
        std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.type == type; }));
}

} // namespace

TEST(XlsReadRegressions, EveryFileEndsNormally)
{
    const std::filesystem::path dir = std::filesystem::path(OKV_TEST_DATA_DIR) / "regressions";
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        SCOPED_TRACE(entry.path().filename().string());
        Replay r = replay(entry.path());
        // A file passes if progress reached 100 or the read stopped with an okv::Error. Any other
        // exception escapes replay() and fails the test.
        EXPECT_TRUE(r.lastProgress == 100 || !r.thrown.empty());
        ++files;
    }
    // Guards against an empty or misplaced folder, where the loop would pass without checking
    // anything.
    EXPECT_GE(files, 5u);
}

TEST(XlsReadRegressions, WhatEachFileGives)
{
    const std::filesystem::path dir = std::filesystem::path(OKV_TEST_DATA_DIR) / "regressions";
    {
        Replay r = replay(dir / "many-sheets.xls");
        // ASSERT stops before back() is used when the sheet count is wrong. The last event must be
        // the 400th sheet, s399.
        ASSERT_EQ(count(r.events, "sheet"), 400u);
        EXPECT_EQ(r.events.back().text, "s399");
    }
    {
        Replay r = replay(dir / "long-formula.xls");
        ASSERT_EQ(count(r.events, "formula"), 1u);
        std::string expected = "1";
        // The expected text is 500 ones joined by "+", 999 characters in all.
        for (int i = 1; i < 500; ++i)
            expected += "+1";
        EXPECT_EQ(r.events[0].text, expected);
    }
    {
        Replay r = replay(dir / "nested-bof.xls");
        // The nested BOFs give neither events nor dialogs.
        EXPECT_TRUE(r.events.empty());
        EXPECT_TRUE(r.errors.empty());
    }
    {
        Replay r = replay(dir / "cell-lists.xls");
        // Six record errors are shown, and no cell of the number, blank or rich kind is reported.
        EXPECT_EQ(r.errors.size(), 6u);
        EXPECT_EQ(count(r.events, "number") + count(r.events, "blank") + count(r.events, "rich"), 0u);
    }
    // Damaged containers: said so, whatever the container library found.
    for (const auto& [file, reason] : {std::pair{"cfb-dropped-entry.xls", "Unknown stream type 0x68"},
                                       std::pair{"cfb-broken-minifat.xls", "Invalid metabat item 00001000"},
                                       std::pair{"cfb-oversized-entry.xls", "its structure is inconsistent"}}) {
        Replay r = replay(dir / file);
        EXPECT_EQ(r.thrown, std::string("File is a damaged compound document: ") + reason) << file;
        EXPECT_TRUE(r.events.empty());
    }
    // The two-byte EXTERNSHEET this program's writer puts in a version-8
    // worksheet is the earlier form of the record, not a short one.
    {
        Replay r = replay(dir / "own-biff8-externsheet.xls");
        // The failure message is built only when the expectation fails, so front() is read only
        // when errors is not empty.
        EXPECT_TRUE(r.errors.empty()) << r.errors.front();
        EXPECT_EQ(count(r.events, "string"), 1u);
        EXPECT_EQ(count(r.events, "number"), 1u);
    }
    {
        Replay r = replay(dir / "string-results.xls");
        // Formulas with text results give two formula events and one number, but no string event.
        EXPECT_EQ(count(r.events, "formula"), 2u);
        EXPECT_EQ(count(r.events, "number"), 1u);
        EXPECT_EQ(count(r.events, "string"), 0u);
    }
}
