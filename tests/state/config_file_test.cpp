// Configuration files: written in key order, read back through the input
// operations in the load order, whatever the file holds.

#include "../calculator/calc_fixture.h"
#include "tests/support/temp_dir.h"

#include "calculator/messages.h"
#include "platform/error.h"
#include "platform/file_write.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace okv;
using namespace okv::test;

namespace {

// A region command and then sixteen field assignments, run in this order. Several tests below
// check the saved or reloaded file against these values.
const char* fullSite[] = {"region mea", "Dig_Sets=20", "IP_Sets=12", "DECT_Sets=6", "PRI_Loops=1",
                          "BRI_Loops=5", "IP_Trunks=8", "FEM_Combo=1", "Analog_Trunks=9", "VM_Chans=4",
                          "ACD_Chans=6", "FAX_Chans=1", "IVR_Chans=8", "ISDN_WAN_Chans=2", "Client_Codec=0",
                          "Trunk_Codec=2", "Dexas_Box=2"};

// The saved section lists the spaced file keys in a fixed order, not in the order the commands
// ran. Analog_Trunks was set after FEM_Combo, yet "Analog Loops=9" is written before "FEM
// ports=1".
TEST(ConfigFile, NewFileHoldsTheSixteenKeysInOrder)
{
    TempDir dir;
    Calc calc;
    for (const char* l : fullSite)
        calc.run({l});
    // Stops the test before anything is written if any command was refused, showing the first
    // refusal message.
    ASSERT_TRUE(calc.messages().empty()) << calc.messages().front();
    calc.model.WriteConfigFile(dir.file("site.okv"));
    EXPECT_EQ(readFile(dir.file("site.okv")),
              "[Configuration]\nDigital Sets=20\nIP Sets=12\nDECT Sets=6\nPRI Loops=1\nBRI Loops=5\n"
              "IP Trunks=8\nAnalog Loops=9\nFEM ports=1\nVM Chans=4\nACD Chans=6\nFAX Chans=1\nIVR Chans=8\n"
              "ISDN WAN Chans=2\nClient Codec=0\nTrunk Codec=2\nDexas Box=2\n");
}

// The model is cleared and put into French before the read, so the final snapshot can only match
// if the file restores every figure.
TEST(ConfigFile, SaveAndOpenGiveTheSameResults)
{
    TempDir dir;
    Calc calc;
    for (const char* l : fullSite)
        calc.run({l});
    const std::string saved = calc.snapshot();
    calc.model.WriteConfigFile(dir.file("site.okv"));
    calc.run({"restart", "lang fr"});
    calc.model.ReadConfigFile(dir.file("site.okv"));
    // Snapshot texts depend on the language, so English must be active again before the two
    // snapshots are compared.
    calc.run({"lang en"});
    EXPECT_TRUE(calc.messages().empty());
    EXPECT_EQ(calc.snapshot(), saved);
    EXPECT_TRUE(calc.model.regionChecked(Region::MEA)); // opening keeps the region and the language
}

// The existing file has a comment, a foreign section, a lower-case section name, an upper-case
// key, an unknown key and CRLF endings. Saving must keep all of these in place.
TEST(ConfigFile, SavingOverAFileKeepsWhatElseItHolds)
{
    TempDir dir;
    writeFile(dir.file("a.okv"), "; notes\r\n[Other]\r\nx=1\r\n[configuration]\r\nDIGITAL SETS=5\r\nOwner=Ann\r\n");
    Calc calc;
    calc.run({"Dig_Sets=7"});
    calc.model.WriteConfigFile(dir.file("a.okv"));
    const std::string text = readFile(dir.file("a.okv"));
    // rfind with position 0 is a prefix test. The kept key takes its new value under its old
    // spelling. Keys the file lacked follow the section's last line with CRLF endings, and unset
    // fields are written as 0.
    EXPECT_EQ(text.rfind("; notes\r\n[Other]\r\nx=1\r\n[configuration]\r\nDIGITAL SETS=7\r\nOwner=Ann\r\nIP Sets=0\r\n", 0),
              0u)
        << text;
    // The appended run must reach the last key of the order, so no key is dropped.
    EXPECT_NE(text.find("Dexas Box=0\r\n"), std::string::npos);
}

TEST(ConfigFile, SaveFailureRaisesAndLeavesTheModel)
{
    TempDir dir;
    writeFile(dir.file("plain"), "x");
    Calc calc;
    calc.run({"Dig_Sets=7"});
    const std::string before = calc.snapshot();
    // "plain" is a regular file, so a path beneath it cannot be created.
    const std::string path = dir.file("plain") + "/site.okv";
    try {
        calc.model.WriteConfigFile(path);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
    }
    // A failed save leaves every figure as it was before the call.
    EXPECT_EQ(calc.snapshot(), before);
}

// One read case for the table-driven test below.
struct Load {
    const char* name;
    const char* file; // content of the file; nullptr: no file at all
    // The English messages expected after the read, in order. Empty means the read must stay
    // silent.
    std::vector<std::string> messages;
    // Figure names paired with the text figure() is expected to give for them.
    std::vector<std::pair<std::string, std::string>> expect;
};

// A missing file or one without the section yields defaults without a message. Keys are applied in
// load order, not file order: Digital Sets=192 is taken first, so the earlier PRI Loops=1 is
// refused. Hex via 0x or $ is accepted, and words fall back to the default silently. Empty text
// and indexes outside a list are refused, and huge numbers get the field's maximum message instead
// of wrapping.
const Load loads[] = {
    {"missing_file", nullptr, {}, {{"Dexas_Box", "1"}, {"DSP_Inuse", "2 x Dexa3"}, {"Exp_Req", "OKV200"},
                                  {"Client_Codec", "1"}, {"Dig_Sets", "0"}}},
    {"no_configuration_section", "[Other]\nDigital Sets=40\n", {}, {{"Dig_Sets", "0"}, {"Dexas_Box", "1"}}},
    {"later_limits_see_earlier_fields", "[Configuration]\nPRI Loops=1\nDigital Sets=192\n",
     {std::string(msg::DtmStrands.en)}, {{"Dig_Sets", "192"}, {"PRI_Loops", "0"}}},
    // FEM ports load before analog loops.
    {"fem_before_analog", "[Configuration]\nAnalog Loops=1\nFEM ports=6\n", {std::string(msg::CaskStrands.en)},
     {{"FEM_Combo", "6"}, {"Analog_Trunks", "0"}}},
    {"hex_index", "[Configuration]\nVM Chans=0x2\nACD Chans=$3\n", {}, {{"VM_Chans", "2"}, {"ACD_Chans", "3"}}},
    {"word_index_is_default", "[Configuration]\nVM Chans=two\nDexas Box=four\n", {},
     {{"VM_Chans", "0"}, {"Dexas_Box", "1"}}},
    {"empty_text_refused", "[Configuration]\nDigital Sets=\nIP Sets=4\n", {std::string(msg::IncorrectNumeric.en)},
     {{"Dig_Sets", "0"}, {"IP_Sets", "4"}}},
    {"lower_case_keys", "[CONFIGURATION]\ndigital sets=20\nip trunks=3\n", {}, {{"Dig_Sets", "20"},
                                                                            {"IP_Trunks", "3"}}},
    {"index_outside_list", "[Configuration]\nFAX Chans=9\nClient Codec=-1\n",
     {std::string(msg::IncorrectNumeric.en), std::string(msg::IncorrectNumeric.en)},
     {{"FAX_Chans", "0"}, {"Client_Codec", "1"}}},
    {"ip_clients_above_99", "[Configuration]\nIP Sets=150\n", {std::string(msg::IpSignalling.en)},
     {{"IP_Sets", "0"}}},
    {"number_far_too_large", "[Configuration]\nDigital Sets=99999999999999999999\nBRI Loops=18446744073709551617\n",
     {std::string(msg::MaxDigitalSets.en), std::string(msg::MaxBri.en)}, {{"Dig_Sets", "0"}, {"BRI_Loops", "0"}}},
    {"every_refusal_costs_one_message", "[Configuration]\nDigital Sets=x\nIP Sets=-1\nDECT Sets=40\n",
     {std::string(msg::IncorrectNumeric.en), std::string(msg::IncorrectNumeric.en), std::string(msg::MaxDect.en)},
     {{"DECT_Sets", "0"}}},
};

class LoadTest : public ::testing::TestWithParam<Load> {};

TEST_P(LoadTest, Result)
{
    const Load& k = GetParam();
    TempDir dir;
    const std::string path = dir.file("site.okv");
    if (k.file)
        writeFile(path, k.file);
    Calc calc;
    // Even a missing file or one without the section resets these, as the first two cases expect
    // Dig_Sets 0.
    calc.run({"Dig_Sets=100", "VM_Chans=5"}); // replaced by the file
    calc.model.ReadConfigFile(path);
    // The whole message vector is compared, so each refusal must add exactly one message and in
    // read order.
    EXPECT_EQ(calc.messages(), k.messages);
    for (const auto& [name, value] : k.expect)
        EXPECT_EQ(figure(calc, name), value) << name;
}

// Each case's name becomes its test name, so names must stay unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, LoadTest, ::testing::ValuesIn(loads),
                         [](const auto& info) { return std::string(info.param.name); });

// Random bytes, with configuration keys among them, and a very large file:
// loading ends in a configuration that keeps every capacity rule.
TEST(ConfigFile, HostileFilesLoadWithinTheRules)
{
    TempDir dir;
    // The fixed seed makes every round repeat exactly, so a failure can be reproduced.
    std::mt19937 rng(7);
    const char* keys[] = {"Digital Sets", "IP Sets",  "DECT Sets", "PRI Loops", "BRI Loops",      "IP Trunks",
                          "Analog Loops", "FEM ports", "VM Chans", "ACD Chans", "ISDN WAN Chans", "Dexas Box"};
    for (int round = 0; round < 40; ++round) {
        std::string content;
        // Round 0 builds 8 << 20 = 8388608 bytes and the others about 4000. The loop may overshoot
        // by the last chunk added.
        const int size = round == 0 ? 8 << 20 : 4000;
        while (static_cast<int>(content.size()) < size) {
            // Section headers and key lines each come a quarter of the time, with values 0 to 299.
            // The other half adds 64 random bytes, so valid lines are mixed with junk, often
            // mid-line.
            switch (rng() % 4) {
            case 0: content += "[Configuration]\n"; break;
            case 1:
                content += std::string(keys[rng() % 12]) + "=" + std::to_string(rng() % 300) + "\n";
                break;
            default:
                for (int i = 0; i < 64; ++i)
                    content += static_cast<char>(rng() & 0xFF);
            }
        }
        const std::string path = dir.file("junk.okv");
        writeFile(path, content);
        Calc calc;
        calc.model.ReadConfigFile(path);
        // After each load the derived bars and module total must stay within their limits. Every
        // list input must hold an index in [0, itemCount), and every edit input must hold text
        // parseCount accepts.
        const Configuration& c = calc.c;
        const DerivedFields& d = c.derived();
        ASSERT_LE(d.Strand_Bar.value(), 8);
        ASSERT_LE(c.moduleTotal(), 10);
        ASSERT_LE(d.Mod_Strand_Bar.value(), 6);
        ASSERT_LE(d.IP_Strand_Bar.value(), 3);
        ASSERT_LE(d.Sig_Bar.value(), d.Sig_Bar.max());
        ASSERT_LE(d.Med_Bar.value(), d.Med_Bar.max());
        ASSERT_LE(d.Voice_Bus_Bar.value(), 62);
        for (int i = 0; i < InputCount; ++i) {
            Input in = static_cast<Input>(i);
            if (!isEditInput(in)) {
                ASSERT_GE(c.value(in), 0);
                ASSERT_LT(c.value(in), itemCount(in));
            } else {
                // text() is reached through the const reference c, hence the cast.
                ASSERT_TRUE(parseCount(const_cast<Configuration&>(c).text(in)));
            }
        }
    }
}

} // namespace

namespace {

// Counts the file replaces while it lives, or fails each of them as a crash
// just before the new file takes the old one's place would.
class ReplaceSeam {
public:
    // The hook records each target path and returns failWith. With 0 the replace goes ahead; a
    // non-zero value such as EIO makes it fail. The lambda captures this, so the object must
    // outlive every write it watches.
    explicit ReplaceSeam(int failWith = 0)
    {
        seam::setReplaceHook([this, failWith](const std::string& target) {
            targets.push_back(target);
            return failWith;
        });
    }
    // An empty hook lets later writes replace files normally.
    ~ReplaceSeam() { seam::setReplaceHook({}); }
    std::vector<std::string> targets;
};

// A save is a single replace of the final path, both for a new file and over an existing one.
TEST(ConfigFile, SavingIsOneRewriteOfTheFile)
{
    TempDir dir;
    Calc calc;
    for (const char* l : fullSite)
        calc.run({l});
    ReplaceSeam seam;
    calc.model.WriteConfigFile(dir.file("site.okv"));
    EXPECT_EQ(seam.targets, std::vector<std::string>{dir.file("site.okv")});
    // Over an existing file, too.
    calc.model.WriteConfigFile(dir.file("site.okv"));
    EXPECT_EQ(seam.targets.size(), 2u);
}

TEST(ConfigFile, AFailureInTheMiddleOfASaveLeavesTheOldFile)
{
    TempDir dir;
    const std::string old = "[Configuration]\nDigital Sets=5\n";
    writeFile(dir.file("site.okv"), old);
    Calc calc;
    for (const char* l : fullSite)
        calc.run({l});
    {
        // The scope ends the seam before the file is read back, so the check runs with the hook
        // removed.
        ReplaceSeam seam(EIO);
        EXPECT_THROW(calc.model.WriteConfigFile(dir.file("site.okv")), Error);
    }
    // After the failed replace the old content is intact.
    EXPECT_EQ(readFile(dir.file("site.okv")), old);
    // Nothing but the old file is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Temporaries named with the pid of an ended process are removed by the next write into the
// folder. Those with a live pid, a non-numeric pid, or an unrelated name stay.
TEST(ConfigFile, StaleTemporariesOfDeadProcessesGoWhenTheFolderIsNextWritten)
{
    TempDir dir;
    // A process that has ended: this test's own child.
    const pid_t child = ::fork();
    // _exit ends the child without running atexit handlers or flushing the parent's copied stdio
    // buffers.
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);
    // The parent of the test process is running while the test runs, so this pid marks a live
    // owner.
    const std::string alive = std::to_string(::getppid());
    for (const std::string& name : std::vector<std::string>{".okv-" + dead + "-3.tmp", ".okv-ini-" + dead + "-0.tmp", ".okv-" + alive + "-1.tmp",
                                   ".okv-x-1.tmp", "notes.tmp"})
        writeFile(dir.file(name), "partial");
    Calc calc;
    calc.model.WriteConfigFile(dir.file("site.okv"));
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".okv-" + alive + "-1.tmp", ".okv-x-1.tmp", "notes.tmp", "site.okv"}));
}

// A folder and an oversized file must each raise an Error with its own message, leaving the model
// unchanged.
TEST(ConfigFile, AFileThatCannotBeAConfigurationIsRefusedBeforeAnythingChanges)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("folder.okv"));
    // Larger than any settings file: a sparse file of 65 MB.
    {
        std::ofstream big(dir.file("big.okv"), std::ios::binary);
        big << "[Configuration]\nDigital Sets=40\n";
        // Seeking past the end and writing one byte makes the file 65 × 1024 × 1024 + 1 bytes long
        // while storing little.
        big.seekp(65 * 1024 * 1024);
        big << '\n';
    }
    const std::pair<std::string, std::string> cases[] = {
        {dir.file("folder.okv"), "The file " + dir.file("folder.okv") + " cannot be read."},
        {dir.file("big.okv"), "The file " + dir.file("big.okv") + " is too large to be a configuration."},
    };
    for (const auto& [path, message] : cases) {
        Calc calc;
        calc.run({"Dig_Sets=7"});
        const std::string before = calc.snapshot();
        try {
            calc.model.ReadConfigFile(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
        EXPECT_EQ(calc.snapshot(), before);
    }
}

} // namespace
