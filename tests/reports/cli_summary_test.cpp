// okvcalc summary: the paragraphs one a line, the RTF file, the exit codes.

#include "cli/replay_actions.h"
#include "state/resource_calculator.h"
#include "platform/dialog_port.h"
#include "reports/summary.h"
#include "rtf_reader.h"
#include "tests/support/command.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace okv {
namespace {

namespace fs = std::filesystem;

using test::shellQuoted;
using CliRun = test::CommandRun;

// Every test here runs the okvcalc program through this wrapper and checks the status and standard
// output of the returned run.
CliRun okvcalc(const std::string& args) { return test::okvcalcRun(args); }

class CliSummary : public ::testing::Test {
protected:
    // Builds a Europe configuration with eight counts set through the same action lines the
    // command accepts, then saves it to config_, which each test passes to okvcalc summary.
    void SetUp() override
    {
        config_ = (dir_ / "site.okv").string();
        model.EuropeClick();
        for (const char* l : {"Dig_Sets=16", "IP_Sets=10", "DECT_Sets=9", "PRI_Loops=2", "BRI_Loops=3",
                              "FEM_Combo=1", "ISDN_WAN_Chans=3", "Client_Codec=1"})
            ASSERT_TRUE(runAction(model, l));
        ASSERT_TRUE(runAction(model, "save " + config_));
    }
    RecordingDialogPort dialogs;
    ResourceCalculator model{dialogs};
    test::TempDir tmp_;
    // Must stay below tmp_: members are built in declaration order, so the path is read only after
    // the temporary folder exists.
    const fs::path dir_ = tmp_.path();
    std::string config_;
};

TEST_F(CliSummary, PrintsTheParagraphsAndWritesTheRtf)
{
    const fs::path rtf = dir_ / "out.rtf";
    const CliRun r = okvcalc("--region europe summary " + shellQuoted(config_) + " --rtf " + shellQuoted(rtf.string()) +
                          " --lang fr");
    ASSERT_EQ(r.status, 0);
    // The expected text comes from the model that wrote config_, switched to French to match the
    // --lang fr run.
    model.Fren_LangClick();
    const RichText expected = buildSummary(model, Language::French);
    EXPECT_EQ(r.out, expected.plainText());
    EXPECT_NE(r.out.find("\n \n"), std::string::npos) << "blank paragraphs are one space";
    EXPECT_NE(r.out.find("(60 T2, 6 T0, 0 analogique, 0 liens IP)."), std::string::npos);

    const auto read = test::readRtf(test::readFile(rtf.string()));
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.paragraphs.size(), expected.paragraphs().size());
    for (std::size_t i = 0; i < read.paragraphs.size(); ++i)
        EXPECT_EQ(read.paragraphs[i].text, expected.paragraphs()[i].text);
}

TEST_F(CliSummary, ExitCodes)
{
    struct Case {
        std::string args;
        int status;
    };
    // Status 2 marks a command-line mistake: no file, two files, --rtf without a path, an unknown
    // language or an unknown option. Status 1 marks a failure while running: a missing
    // configuration, or an RTF path under site.okv, which is a file.
    const Case cases[] = {
        {"summary " + shellQuoted(config_), 0},
        {"summary", 2},
        {"summary " + shellQuoted(config_) + " " + shellQuoted(config_), 2},
        {"summary " + shellQuoted(config_) + " --rtf", 2},
        {"summary " + shellQuoted(config_) + " --lang de", 2},
        {"summary " + shellQuoted(config_) + " --bogus", 2},
        {"summary " + shellQuoted((dir_ / "absent.okv").string()), 1},
        {"summary " + shellQuoted(config_) + " --rtf " + shellQuoted((dir_ / "site.okv" / "x.rtf").string()), 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(okvcalc(c.args).status, c.status) << c.args;
}

} // namespace
} // namespace okv
