// okvcalc xls-write: JSON lines in, a workbook out.

#include "biff_record_walker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace okv::xls::test;
namespace fs = std::filesystem;

namespace {

// Fixture that runs the okvcalc binary as a shell command, giving each test its own temporary
// folder for stdin, stdout, stderr and the workbook.
class XlsWriteCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder name joins the process id and the test name, so two test processes or two
        // tests never share a folder.
        dir_ = fs::temp_directory_path() /
               ("okv_xls_cli_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever an earlier run with the same process id and test name left behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs okvcalc with `input` on stdin; returns the exit status.
    int run(const std::string& args, const std::string& input)
    {
        // stdin comes from a file, so `input` may hold any bytes, including empty lines and very
        // long lines.
        std::ofstream(dir_ / "in.txt") << input;
        // Only the binary path and the three redirect targets are quoted here. `args` reaches the
        // shell as it stands, so callers quote their own paths with single quotes, as every use of
        // book() does.
        std::string cmd = std::string("'") + OKVCALC_PATH + "' " + args + " < '" + (dir_ / "in.txt").string() +
                          "' > '" + (dir_ / "out.txt").string() + "' 2> '" + (dir_ / "err.txt").string() + "'";
        // std::system returns a wait status, which is decoded on return.
        int status = std::system(cmd.c_str());
        std::ifstream err(dir_ / "err.txt");
        // Both streams are read back after the child has finished, so tests can print stderr_ when
        // a status check fails.
        stderr_.assign(std::istreambuf_iterator<char>(err), {});
        std::ifstream out(dir_ / "out.txt");
        stdout_.assign(std::istreambuf_iterator<char>(out), {});
        // A child ended by a signal reports -1, which matches no expected status in these tests.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The workbook path. The failure tests check that nothing exists here after each failed run.
    std::string book() const { return (dir_ / "book.xls").string(); }

    fs::path dir_;
    // Captured stderr and stdout of the most recent run().
    std::string stderr_, stdout_;
};

} // namespace

TEST_F(XlsWriteCommand, WritesFormatsCellsWidthsAndSheets)
{
    // The two format lines define user formats 0 and 1 in order, and the blank line is skipped.
    // Cells refer to formats by these numbers, and "next_sheet" moves the following cells to the
    // second sheet.
    const std::string input = "{\"format\":{\"bold\":true}}\n"
                              "{\"format\":{\"italic\":true,\"numfmt\":\"2dec\",\"halign\":\"right\",\"border\":[\"top\"]}}\n"
                              "\n"
                              "{\"row\":2,\"col\":0,\"text\":\"Qty\",\"format\":0}\n"
                              "{\"row\":2,\"col\":4,\"number\":1299.5,\"format\":1}\n"
                              "{\"row\":3,\"col\":1,\"text\":\"caf\\u00e9\"}\n"
                              "{\"width\":[1,2,3700]}\n"
                              "{\"next_sheet\":true}\n"
                              "{\"row\":0,\"col\":0,\"number\":-2}\n";
    // --sheets names the two sheets. Nothing checked here depends on --lang or --region.
    ASSERT_EQ(run("--lang fr xls-write '" + book() + "' --region mea --sheets Parts,Notes", input), 0) << stderr_;
    // A successful run prints nothing on either stream.
    EXPECT_EQ(stdout_, "");
    EXPECT_EQ(stderr_, "");
    auto rs = walkRecords(workbookStream(book()));
    auto xfs = recordsWithId(rs, 0x00E0);
    // 16 built-in XF records plus one per user format: 16 + 2 = 18.
    ASSERT_EQ(xfs.size(), 18u);
    // The second user format's XF refers to number format 50, where "2dec" lands.
    EXPECT_EQ(xfs[17].u16(2), 50u);
    EXPECT_EQ(xfs[17].u8(6), 3u); // right aligned
    auto fonts = recordsWithId(rs, 0x0031);
    // Four default fonts plus one bold and one italic font. fonts[4] and fonts[5] are these two,
    // in the order of the format lines.
    ASSERT_EQ(fonts.size(), 6u);
    EXPECT_EQ(fonts[4].u16(6), 700u);
    EXPECT_EQ(fonts[5].u16(2), 2u); // italic
    // "Qty" names format 0 and gets XF 16. "café" names none and gets XF 15, the XF used by
    // unformatted cells.
    auto labels = recordsWithId(rs, 0x00FD);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].u16(4), 16u);
    EXPECT_EQ(labels[1].u16(4), 15u);
    auto numbers = recordsWithId(rs, 0x0203);
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers[0].f64(6), 1299.5);
    // Format 1 maps to XF 16 + 1 = 17.
    EXPECT_EQ(numbers[0].u16(4), 17u);
    EXPECT_EQ(numbers[1].f64(6), -2);
    EXPECT_EQ(readSst(rs).texts, (std::vector<std::u16string>{u"Qty", u"caf\u00E9"}));
    // "width":[1,2,3700] gives columns 1 to 2 a width of 3700.
    EXPECT_EQ(recordsWithId(rs, 0x007D).at(0).u16(4), 3700u);
    auto sheets = recordsWithId(rs, 0x0085);
    ASSERT_EQ(sheets.size(), 2u);
    // The name starts after eight leading bytes of the second sheet's 0x0085 record.
    EXPECT_EQ(std::string(sheets[1].data.begin() + 8, sheets[1].data.end()), "Notes");
}

TEST_F(XlsWriteCommand, VersionsAndAnEmptyInput)
{
    // For each version: the expected first record id, the id of the text-cell record and whether
    // the file is a compound document.
    struct Case {
        const char* version;
        std::uint16_t bof, label;
        bool compound;
    } cases[] = {{"97", 0x0809, 0x00FD, true}, {"95", 0x0809, 0x0204, true}, {"4", 0x0409, 0x0204, false}};
    for (const auto& c : cases) {
        ASSERT_EQ(run("xls-write '" + book() + "' --version " + c.version, "{\"row\":0,\"col\":0,\"text\":\"a\"}\n"), 0)
            << stderr_;
        // workbookStream reads both forms: the compound documents of 97 and 95 and the plain file
        // of version 4.
        EXPECT_EQ(okv::xls::isCompoundDocument(slurpFile(book())), c.compound);
        auto rs = walkRecords(workbookStream(book()));
        EXPECT_EQ(rs.at(0).id, c.bof);
        // Versions 95 and 4 share one text-cell record id. Only 97 uses 0x00FD, the shared-string
        // cell counted as labels in the first test.
        EXPECT_EQ(recordsWithId(rs, c.label).size(), 1u) << c.version;
    }
    // Empty stdin still succeeds and writes a complete workbook, down to its final 0x000A record.
    ASSERT_EQ(run("xls-write '" + book() + "'", ""), 0) << stderr_;
    EXPECT_EQ(walkRecords(workbookStream(book())).back().id, 0x000A);
}

TEST_F(XlsWriteCommand, BadInputAndUsage)
{
    struct Case {
        std::string args, input;
        int status;
        std::string message; // input errors: what follows "okvcalc: OUT.xls: "; usage errors: a part
    } cases[] = {
        {"", "{\"row\":0,\"col\":0,\"text\":\"a\"}\n{\"row\":1,\n", 1, "line 2: not valid JSON"},
        {"", "{\"row\":0,\"col\":0,\"text\":\"a\"}\n\n{\"row\":1,\"col\":0,\"row\":2,\"text\":\"b\"}\n", 1,
         "line 3: duplicate key \"row\""},
        {"", "{\"format\":{\"bold\":true,\"bold\":false}}\n", 1, "line 1: duplicate key \"bold\""},
        {"", "{\"row\":0,\"col\":0,\"text\":\"a\"}\n{\"format\":{\"bold\":true}}\n", 1,
         "line 2: cell formats must come before the first cell"},
        {"", "{\"format\":{\"heavy\":true}}\n", 1, "line 1: unknown cell-format field \"heavy\""},
        {"", "{\"row\":0.5,\"col\":0,\"text\":\"a\"}\n", 1, "line 1: \"row\" must be a whole number"},
        {"", "{\"row\":01,\"col\":0,\"text\":\"a\"}\n", 1, "line 1: not valid JSON"},
        {"", "{\"row\":1,\"col\":-,\"text\":\"a\"}\n", 1, "line 1: not valid JSON"},
        {"", "{\"row\":0,\"col\":0,\"text\":\"a\",\"number\":1}\n", 1, "line 1: a cell has either"},
        {"", "{\"row\":0,\"col\":0,\"text\":\"a\",\"style\":1}\n", 1, "line 1: unexpected field \"style\""},
        {"", "[1,2]\n", 1, "line 1: a line must be a JSON object"},
        {"", "{\"width\":[1,2]}\n", 1, "line 1: \"width\" must be"},
        {"", "{\"row\":0,\"col\":0,\"text\":\"" + std::string(300000, 'x') + "\"}\n", 1,
         "line 1: the line is longer than 262144 bytes"},
        // Writer errors carry the line too.
        {"", "{\"row\":0,\"col\":0,\"text\":\"a\"}\n{\"next_sheet\":true}\n", 1, "line 2: Sheet index out of range"},
        {"--version 95", "{\"row\":0,\"col\":0,\"text\":\"" + std::string(300, 'x') + "\"}\n", 1,
         "line 1: Cell R0,C0: String length more than 255 bytes"},
        {"", "{\"row\":0,\"col\":0,\"number\":1,\"format\":3}\n", 1, "line 1: Cell format 3 does not exist"},
        {"", "{\"row\":-1,\"col\":0,\"text\":\"\"}\n", 1, "line 1: Cell R-1,C0: outside the worksheet"},
        {"--sheets A,,B", "", 1, "Sheet Name is missing"},
        {"--sheets Parts,Q1:Q2", "{\"row\":0,\"col\":0,\"text\":\"a\"}\n", 1,
         "Sheet name holds a character that is not allowed ([ ] : * ? / \\): Q1:Q2"},
        {"--version 3", "", 2, "unknown version"},
        {"--sheets", "", 2, "--sheets needs a value"},
        {"--colour red", "", 2, "unknown option --colour"},
    };
    // Every case must end with the given status and leave no workbook behind.
    for (const auto& c : cases) {
        EXPECT_EQ(run("xls-write '" + book() + "' " + c.args, c.input), c.status) << c.message;
        if (c.status == 1) {
            // rfind(..., 0) == 0 is a prefix test: the message must follow "okvcalc: ", the output
            // path and ": " exactly.
            EXPECT_EQ(stderr_.rfind("okvcalc: " + book() + ": " + c.message, 0), 0u) << stderr_;
            // Exactly one line on stderr, because the first error ends the run.
            EXPECT_EQ(std::count(stderr_.begin(), stderr_.end(), '\n'), 1) << stderr_;
        } else {
            // Usage errors (status 2) only need to mention the message somewhere in stderr.
            EXPECT_NE(stderr_.find(c.message), std::string::npos) << stderr_;
        }
        // No partial workbook remains, even when the error comes after cells were already read.
        EXPECT_FALSE(fs::exists(book())) << c.message;
    }
    // Naming no output file is a usage error.
    EXPECT_EQ(run("xls-write", ""), 2);
    EXPECT_NE(stderr_.find("no output file"), std::string::npos);
    // A path inside a folder that does not exist.
    const std::string missing = (dir_ / "missing" / "b.xls").string();
    // Failing to create the file gives status 1 and a message prefixed with the path, like an
    // input error.
    EXPECT_EQ(run("xls-write '" + missing + "'", ""), 1);
    EXPECT_EQ(stderr_.rfind("okvcalc: " + missing + ": Cannot create file", 0), 0u) << stderr_;
}
