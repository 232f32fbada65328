// Both programs answer --help and --version on standard output with exit
// status 0; the version is the project's.

#include "platform/version.h"
#include "tests/support/command.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs a shell command; its standard output, stderr dropped.
okv::test::CommandRun run(const std::string& cmd) { return okv::test::runCommand(cmd); }

struct Program {
    const char* name;
    const char* path;
};
const Program programs[] = {{"okvcalc", OKVCALC_PATH}, {"okv-configurator", OKV_CONFIGURATOR_PATH}};

TEST(CommandLine, VersionIsTheProjects)
{
    EXPECT_STREQ(okv::Version, "3.0");
    for (const auto& p : programs) {
        const okv::test::CommandRun o = run(std::string("'") + p.path + "' --version");
        EXPECT_EQ(o.status, 0) << p.name;
        EXPECT_EQ(o.out, std::string(p.name) + " " + okv::Version + "\n");
    }
}

TEST(CommandLine, HelpOnStandardOutput)
{
    for (const auto& p : programs) {
        for (const char* opt : {"--help", "-h"}) {
            // No display is needed: the window is never made.
            const okv::test::CommandRun o = run(std::string("env -u DISPLAY QT_QPA_PLATFORM=none '") + p.path + "' " + opt);
            EXPECT_EQ(o.status, 0) << p.name << ' ' << opt;
            EXPECT_NE(o.out.find("--version"), std::string::npos) << o.out;
            EXPECT_NE(o.out.find(p.name), std::string::npos) << o.out;
        }
    }
    // okvcalc: options before the command are its own; after it, the command's.
    EXPECT_EQ(run("'" OKVCALC_PATH "' --lang fr --version").status, 0);
}

TEST(CommandLine, UnknownOptionIsAUsageError)
{
    const okv::test::CommandRun o = run("QT_QPA_PLATFORM=offscreen '" OKV_CONFIGURATOR_PATH "' --frobnicate");
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(run("'" OKVCALC_PATH "' --frobnicate").status, 2);
}

} // namespace
