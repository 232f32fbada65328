// okvcalc replay and evaluate: scripts of actions with their expected state
// (golden files), usage errors and unreadable input.

#include "tests/support/command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace okv::test;
namespace fs = std::filesystem;

namespace {

// Runs okvcalc with `args` in the folder of the golden files, `input` on its
// standard input.
CommandRun okvcalc(const std::string& args, const std::string& input = "")
{
    return runCommand("cd '" OKV_TEST_DATA_DIR "' && " + shellQuoted(OKVCALC_PATH) + " " + args, input);
}

std::vector<fs::path> scripts()
{
    std::vector<fs::path> v;
    for (const auto& e : fs::directory_iterator(fs::path(OKV_TEST_DATA_DIR) / "replay"))
        if (e.path().extension() == ".txt")
            v.push_back(e.path());
    std::sort(v.begin(), v.end());
    return v;
}

TEST(Replay, GoldenStates)
{
    const auto all = scripts();
    ASSERT_FALSE(all.empty());
    for (const auto& script : all) {
        SCOPED_TRACE(script.filename().string());
        // The first line of a script may hold okvcalc options after "#!".
        std::string first = readFile(script.string());
        first = first.substr(0, first.find('\n'));
        const std::string options = first.rfind("#!", 0) == 0 ? first.substr(2) : "";
        fs::path expected = script;
        expected.replace_extension(".expected.json");
        const CommandRun r = okvcalc(options + " replay 'replay/" + script.filename().string() + "'");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, readFile(expected.string()));
    }
}

TEST(Replay, StandardInputAndEvaluateAgree)
{
    const CommandRun a = okvcalc("evaluate ../../examples/small_office.okv");
    const CommandRun b = okvcalc("replay -", "open ../../examples/small_office.okv\n");
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out.find("\"Dig_Sets\": \"24\""), std::string::npos) << a.out;
}

TEST(Replay, UsageAndInputErrors)
{
    const std::tuple<const char*, const char*, int> cases[] = {
        {"replay -", "Dig_Sets=4\n\nfly away\n", 2},
        {"replay -", "VM_Chans=x\n", 2},
        {"replay -", "region mars\n", 2},
        {"replay -", "IP_Sets_SpinEdit*\n", 2},
        {"replay -", "Vega16_Req=1\n", 2},
        {"--lang de replay -", "", 2},
        {"--region", "", 2},
        {"replay no/such/script.txt", "", 1},
        {"evaluate no/such/site.okv", "", 1},
        {"evaluate", "", 2},
        {"frobnicate", "", 2},
        {"replay -", "# only a comment\n\n", 0},
        // A folder is no input; the spin steps stop at what a control can ever move.
        {"replay replay", "", 1},
        {"evaluate replay", "", 1},
        {"summary replay", "", 1},
        {"replay -", "IP_Sets_SpinEdit+62\n", 0},
        {"replay -", "IP_Sets_SpinEdit+63\n", 2},
        {"replay -", "FAX_Chans_SpinEdit-3\n", 2},
        {"replay -", "IP_Sets_SpinEdit+999999999\n", 2},
    };
    for (auto [args, input, status] : cases)
        EXPECT_EQ(okvcalc(args, input).status, status) << args << " / " << input;
}

// What okvcalc prints on standard error for a command line.
std::string errorsOf(const std::string& shellCommand) { return runCommand(shellCommand).err; }

TEST(Replay, ErrorsNameTheInputAndTheLine)
{
    EXPECT_EQ(errorsOf("printf 'Dig_Sets=4\\n# note\\nfly away\\n' | '" OKVCALC_PATH "' replay -"),
              "okvcalc: -: line 3: unknown action 'fly away'\n");
    EXPECT_EQ(errorsOf("'" OKVCALC_PATH "' evaluate /"), "okvcalc: /: cannot be read (Is a directory)\n");
    // An endless input stops at the first line too long to be an action, its memory bounded.
    EXPECT_EQ(errorsOf("'" OKVCALC_PATH "' replay /dev/zero"), "okvcalc: /dev/zero: line 1: longer than 65536 bytes\n");
}

} // namespace
