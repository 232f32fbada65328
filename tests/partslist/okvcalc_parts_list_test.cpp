// okvcalc parts-list: golden runs (configuration + answers + price store ->
// the printed lines and the recorded messages), bad answers files and the
// exit statuses.

#include "tests/support/command.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace okv {
namespace {

namespace fs = std::filesystem;

// The golden inputs and their expected outputs sit under the test-data folder given at build time,
// and each golden case name maps to two expected files in it.
const fs::path golden = fs::path(OKV_TEST_DATA_DIR) / "golden";

// Every path that reaches the shell goes through this, so a folder name with spaces or quotes
// still arrives as one word.
std::string quoted(const std::string& s) { return test::shellQuoted(s); }

using CliRun = test::CommandRun;

// Runs okvcalc with its own empty settings folder.
CliRun okvcalc(const std::string& args)
{
    // OKV_SETTINGS_DIR points at a path inside a fresh temporary folder, so settings stored by a
    // user or an earlier run cannot change the output. The args are appended unquoted, so each
    // caller must quote its own paths, as in() does.
    test::TempDir tmp;
    return test::runCommand("OKV_SETTINGS_DIR=" + quoted(tmp.file("settings")) + " " + quoted(OKVCALC_PATH) + " " + args);
}

// Gives the quoted path of a file in the golden folder, ready to drop into an argument string.
std::string in(const std::string& name) { return quoted((golden / name).string()); }

// One golden run: a case name, the arguments and the exit status expected. Both stdout and stderr
// are compared byte for byte with the two files.
struct GoldenCase {
    const char* name; // <name>.expected.txt and <name>.expected.stderr.txt
    std::string args;
    int status;
};

TEST(OkvcalcPartsList, GoldenRuns)
{
    // The cases put options both before and after the subcommand, and they cover French output, a
    // region, a discount with no answers file, and a bad price store whose run must end with
    // status 1 while its output still matches the files.
    const GoldenCase cases[] = {
        {"en_europe", "parts-list " + in("site.okv") + " --answers " + in("answers_full.json"), 0},
        {"fr_europe_prices",
         "--lang fr parts-list " + in("site.okv") + " --answers " + in("answers_full.json") +
             " --prices --discount --settings " + in("prices_partial"),
         0},
        {"en_marlow_prices",
         "--region marlow parts-list " + in("site_pacific.okv") + " --answers " + in("answers_bundles.json") +
             " --prices --settings " + in("prices"),
         0},
        {"fr_nz", "parts-list " + in("site_pacific.okv") + " --region nz --lang fr --answers " +
                      in("answers_bundles.json"),
         0},
        {"en_no_answers", "parts-list " + in("site.okv") + " --discount --settings " + in("prices"), 0},
        {"en_stop", "parts-list " + in("site.okv") + " --answers " + in("answers_full.json") +
                        " --discount --settings " + in("prices_bad"),
         1},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = okvcalc(c.args);
        // The stderr text is streamed so that a wrong status shows okvcalc's own message.
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.out, test::readFile((golden / (std::string(c.name) + ".expected.txt")).string()));
        EXPECT_EQ(r.err, test::readFile((golden / (std::string(c.name) + ".expected.stderr.txt")).string()));
    }
}

TEST(OkvcalcPartsList, BadAnswersNameTheKey)
{
    test::TempDir tmp;
    const std::string answers = tmp.file("answers.json");
    // Each pair is the answers file text and a piece expected in stderr. Broken JSON, an array,
    // trailing text after the object and a leading zero all fail as a whole. The other cases must
    // name the offending key.
    const std::pair<std::string, std::string> cases[] = {
        {"not json", "not a JSON object of wizard answers"},
        {"[1, 2]", "not a JSON object of wizard answers"},
        {"{\"Alto_Spin\": 1} {}", "not a JSON object of wizard answers"},
        {"{\"Alto_Spin\": 01}", "not a JSON object of wizard answers"},
        {"{\"Alto_Spin\": 1, \"Alto_Spin\": 2}", "\"Alto_Spin\": given twice"},
        {"{\"Sparrow_Spin\": 1}", "\"Sparrow_Spin\": not a control of the wizard's steps"},
        {"{\"Pricing_Item\": true}", "\"Pricing_Item\": not a control of the wizard's steps"},
        {"{\"Alto_Spin\": true}", "\"Alto_Spin\": a spin edit, radio group or list takes a number, not true or false"},
        {"{\"MDF_Pnl\": false}", "\"MDF_Pnl\": a spin edit, radio group or list takes a number, not true or false"},
        {"{\"VM_Chkbx\": 1}", "\"VM_Chkbx\": a check box or radio button takes true or false, not a number"},
        {"{\"OKV200_Button\": 0}", "\"OKV200_Button\": a check box or radio button takes true or false, not a number"},
        {"{\"Alto_Spin\": 2.5}", "\"Alto_Spin\": not a whole number"},
        {"{\"Alto_Spin\": 1e-1}", "\"Alto_Spin\": not a whole number"},
        {"{\"Alto_Spin\": \"3\"}", "\"Alto_Spin\": takes a whole number"},
        {"{\"VM_Chkbx\": null}", "\"VM_Chkbx\": takes true or false"},
    };
    const std::string config = in("site.okv");
    for (const auto& [json, message] : cases) {
        SCOPED_TRACE(json);
        test::writeFile(answers, json);
        const CliRun r = okvcalc("parts-list " + config + " --answers " + quoted(answers));
        EXPECT_EQ(r.status, 1);
        // Nothing reaches stdout when the answers are refused, so they are checked before any line
        // is printed.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    }
}

// Values beyond a control's range are held to it; whole numbers in any JSON form are taken.
TEST(OkvcalcPartsList, AnswersHeldToTheirRanges)
{
    test::TempDir tmp;
    const std::string answers = tmp.file("answers.json");
    const std::string config = tmp.file("site.okv");
    test::writeFile(config, "[Configuration]\nDigital Sets=10\n");
    // Out-of-range values are held, not refused: the 30-digit integer and 1e400 both end at 192.
    // 2.50e1 is 25 and 1200e-2 is 12, which are whole numbers written with an exponent.
    const std::pair<std::string, std::string> cases[] = {
        {"{\"Alto_Spin\": 123456789012345678901234567890}", "Qty 192, "},
        {"{\"Alto_Spin\": 1e400}", "Qty 192, "},
        {"{\"Alto_Spin\": 2.50e1}", "Qty 25, QTA"},
        {"{\"Alto_Spin\": 1200e-2}", "Qty 12, QTA"},
        {"{\"MDF_Pnl\": 9}", "MDF"},
        {"{\"Power_Cord_Pnl\": -1}", "Power Cord - Europe"},
    };
    for (const auto& [json, line] : cases) {
        SCOPED_TRACE(json);
        test::writeFile(answers, json);
        const CliRun r = okvcalc("parts-list " + quoted(config) + " --answers " + quoted(answers));
        EXPECT_EQ(r.status, 0) << r.err;
        // "MDF" is a marker, not a text to find. The failure text says the item 9 is held to is
        // None, so the test checks that no MDF line is printed.
        if (line == "MDF")
            EXPECT_EQ(r.out.find("MDF"), std::string::npos) << "item 4 is None";
        else
            EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
    }
    // -4 is held to 0, which equals the value already there: no Alto line at all.
    test::writeFile(answers, "{\"Alto_Spin\": -4}");
    EXPECT_EQ(okvcalc("parts-list " + quoted(config) + " --answers " + quoted(answers)).out.find("Alto"),
              std::string::npos);
}

TEST(OkvcalcPartsList, UsageAndUnreadableInput)
{
    // Status 2 is for usage: no configuration, an unknown option, a second configuration, or an
    // option with no value. Status 1 is for input that cannot be read.
    EXPECT_EQ(okvcalc("parts-list").status, 2);
    EXPECT_EQ(okvcalc("parts-list " + in("site.okv") + " --colour red").status, 2);
    EXPECT_EQ(okvcalc("parts-list " + in("site.okv") + " " + in("site.okv")).status, 2);
    EXPECT_EQ(okvcalc("parts-list " + in("site.okv") + " --answers").status, 2);
    EXPECT_EQ(okvcalc("parts-list /nonexistent/site.okv").status, 1);
    const CliRun r = okvcalc("parts-list " + in("site.okv") + " --answers /nonexistent/a.json");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot read /nonexistent/a.json"), std::string::npos) << r.err;
}

} // namespace
} // namespace okv

namespace okv {
namespace {

// The export options write the list as the wizard's Export does, after the lines.
TEST(OkvcalcPartsList, ExportsTheListAfterPrintingIt)
{
    test::TempDir tmp;
    // The same arguments as the fr_europe_prices golden case, so the printed lines hold the
    // accented French title.
    const std::string base = "--lang fr parts-list " + in("site.okv") + " --answers " + in("answers_full.json") +
                             " --prices --discount --settings " + in("prices_partial");
    const CliRun plain = okvcalc(base);
    // ASSERT stops the test here because every later check compares against plain.out.
    ASSERT_EQ(plain.status, 0);

    const CliRun txt = okvcalc(base + " --txt " + quoted(tmp.file("list.txt")));
    EXPECT_EQ(txt.status, 0) << txt.err;
    // Exporting does not change what is printed.
    EXPECT_EQ(txt.out, plain.out);
    // The same lines, in Windows-1252 with CR LF.
    std::string expected;
    // The text file's expected content is built from stdout with each LF turned into CR LF.
    for (char c : plain.out)
        expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string accented = "Liste d\xC3\xA9taill\xC3\xA9" "e des \xC3\xA9quipements";
    // The title is the only non-ASCII text in this run. Its UTF-8 form from stdout is swapped for
    // the single-byte Windows-1252 form the file must hold.
    expected.replace(expected.find(accented), accented.size(), "Liste d\xE9taill\xE9" "e des \xE9quipements");
    EXPECT_EQ(test::readFile(tmp.file("list.txt")), expected);

    EXPECT_EQ(okvcalc(base + " --rtf " + quoted(tmp.file("list.rtf"))).status, 0);
    // rfind with a start position of 0 is a starts-with check.
    EXPECT_EQ(test::readFile(tmp.file("list.rtf")).rfind("{\\rtf1", 0), 0u);
    EXPECT_EQ(okvcalc(base + " --xls " + quoted(tmp.file("list.xls"))).status, 0);
    EXPECT_EQ(test::readFile(tmp.file("list.xls")).rfind("\xD0\xCF\x11\xE0", 0), 0u) << "a compound document";

    // One format at a time; a file that cannot be written is exit 1, the lines
    // still printed, and nothing left behind.
    EXPECT_EQ(okvcalc(base + " --txt a.txt --rtf b.rtf").status, 2);
    test::writeFile(tmp.file("plain"), "x");
    // "plain" is a regular file, so a path below it cannot be created and the export must fail.
    const std::string blocked = tmp.file("plain") + "/list.xls";
    const CliRun failed = okvcalc(base + " --xls " + quoted(blocked));
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, plain.out);
    EXPECT_NE(failed.err.find("okvcalc: " + blocked + ": "), std::string::npos) << failed.err;
    // The failed export leaves no partial file behind.
    EXPECT_FALSE(fs::exists(blocked));
}

} // namespace
} // namespace okv
