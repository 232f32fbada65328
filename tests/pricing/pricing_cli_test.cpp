// okvcalc import-prices and okvcalc prices, run as a user runs them.

#include "partslist/catalog.h"
#include "pricing_support.h"
#include "tests/support/command.h"

#include <gtest/gtest.h>


namespace okv {
namespace {

using namespace okv::test;
using Keys = std::vector<std::pair<std::string, std::string>>;

using Outcome = CommandRun;

// Runs okvcalc in `dir` with `args` after `prefix` (shell commands run first).
Outcome okvcalc(const TempDir& dir, const std::string& args, const std::string& prefix = "")
{
    // Builds one shell line that changes into `dir` and then runs `prefix` and okvcalc in that
    // same shell, so a `ulimit` or `trap` in the prefix also binds okvcalc. `args` go in unquoted,
    // so callers quote any path inside them, and a non-empty prefix must end with "; ".
    return runCommand("cd " + shellQuoted(dir.path().string()) + " && " + prefix + shellQuoted(OKVCALC_PATH) + " " + args);
}

std::string quoted(const std::string& s) { return shellQuoted(s); }

// The Pricing section expected after importing lo-biff8-pricelist-dev.xls, in file order, since
// `readSection` returns pairs in that order. A code may have only a Net key, as A0000042 shows.
const Keys priceListKeys = {
    {"List_P0TEST0", "190"},    {"Net_P0TEST0", "153"},    {"List_B0121558", "1065"}, {"Net_B0121558", "852"},
    {"List_A0794319", "2532"},  {"Net_A0794319", "40"},    {"List_B0463037", "1122"}, {"Net_B0463037", "898"},
    {"List_B0465093", "860"},   {"Net_B0465093", "90"},    {"List_A0906884", "709"},  {"Net_A0906884", "568"},
    {"List_P0TEST9", "1847"},   {"Net_P0TEST9", "1478"},   {"List_P0TEST12", "3504"}, {"Net_P0TEST12", "140"},
    {"List_B0441055", "10617"}, {"Net_B0441055", "8494"},  {"List_P0KIT2", "2500"},   {"Net_P0KIT2", "1999"},
    {"Net_A0000042", "1"},
};

TEST(ImportPricesCommand, StoresThePricesAndPrintsTheClosingMessage)
{
    TempDir dir;
    // A settings folder that does not exist yet, named relative to the working folder.
    const Outcome r = okvcalc(dir, "import-prices " + quoted(fixture("lo-biff8-pricelist-dev.xls")) + " --settings conf");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "The Pricing information has been imported.\n");
    EXPECT_EQ(r.err, "");
    // Compares the whole section, order included, with `priceListKeys`.
    EXPECT_EQ(IniFile(dir.file("conf/OKV.INI")).readSection("Pricing"), priceListKeys);

    // French: a second list (whose prices the store already holds), then an
    // encrypted one in which nothing can be found.
    const Outcome fr = okvcalc(dir, "--lang fr import-prices " + quoted(fixture("gnumeric-biff5-multisheet-dev.xls")) +
                                    " --settings conf");
    EXPECT_EQ(fr.status, 0);
    EXPECT_EQ(fr.out, "Le chiffrage a été importé.\n");
    {
        const Outcome none = okvcalc(dir, "import-prices " + quoted(fixture("lo-biff8-encrypted-dev.xls")) +
                                          " --settings conf --lang fr");
        // A list in which no price is found still exits with status 0; only the printed message
        // tells it apart from a successful import.
        EXPECT_EQ(none.status, 0);
        EXPECT_EQ(none.out, "Le chiffrage n'as pas été trouvé.\n");
        // The reader's message met during the walk.
        EXPECT_EQ(none.err, "okvcalc: " + fixture("lo-biff8-encrypted-dev.xls") +
                                ": Can not read, file is encrypted (record 2)\n");
    }
    // After the French list and the encrypted one, the section has as many keys as after the first
    // import, so neither run added a key.
    EXPECT_EQ(IniFile(dir.file("conf/OKV.INI")).readSection("Pricing").size(), priceListKeys.size());
}

TEST(ImportPricesCommand, FilesThatCannotBeOpened)
{
    TempDir dir;
    const std::string missing = dir.file("missing.xls");
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {missing, "Cannot read the file: No such file or directory"},
        {fixture("junk-csv.xls"), "File is not a Excel file"},
        {fixture("cfb-no-workbook.xls"), "File is not a Excel Workbook"},
        {dir.path().string(), "Cannot read the file: Is a directory"},
    };
    for (const auto& c : cases) {
        const Outcome r = okvcalc(dir, "import-prices " + quoted(c.file) + " --settings conf");
        EXPECT_EQ(r.status, 1) << c.file;
        EXPECT_EQ(r.out, "") << c.file;
        EXPECT_EQ(r.err, "okvcalc: " + c.file + ": " + c.message + "\n");
    }
    // No failed open creates the settings folder, because the command stops before anything is
    // written.
    EXPECT_FALSE(std::filesystem::exists(dir.file("conf")));
}

TEST(ImportPricesCommand, StoreThatCannotBeWrittenKeepsTheOldFile)
{
    TempDir dir;
    const std::string list = quoted(fixture("lo-biff8-pricelist-dev.xls"));
    writeFile(dir.file("plain"), "a file, not a folder");
    // "plain" is an ordinary file, so plain/conf cannot be created. The error names the settings
    // path as it was given, followed by OKV.INI.
    Outcome r = okvcalc(dir, "import-prices " + list + " --settings plain/conf");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "okvcalc: " + fixture("lo-biff8-pricelist-dev.xls") + ": Unable to write to plain/conf/OKV.INI\n");

    // A full disk, as a limit of 512 bytes per file: the old file stays as it was.
    std::filesystem::create_directories(dir.file("conf"));
    // This file is 349 bytes: 23 of header and comment prefix, 300 dashes and 26 of Pricing
    // section. The rewrite keeps the first 324 bytes and adds 21 price lines, which pushes it past
    // 512 bytes, so the rewrite must fail.
    const std::string before = "[Desktop]\nLanguage=0\n; " + std::string(300, '-') + "\n[Pricing]\nList_P0TEST0=1\n";
    writeFile(dir.file("conf/OKV.INI"), before);
    // `trap '' XFSZ` stops the size signal from killing okvcalc, so the oversized write fails with
    // an error instead. `ulimit -f 1` limits only this shell and its child, not the test process.
    r = okvcalc(dir, "import-prices " + list + " --settings conf", "trap '' XFSZ; ulimit -f 1; ");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "okvcalc: " + fixture("lo-biff8-pricelist-dev.xls") + ": Unable to write to conf/OKV.INI\n");
    EXPECT_EQ(readFile(dir.file("conf/OKV.INI")), before);
    // A single entry in conf means the failed rewrite left no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("conf")), {}), 1);
}

TEST(PricesCommand, PrintsTheEditorsGrid)
{
    TempDir dir;
    std::filesystem::create_directories(dir.file("conf"));
    // This file holds a tab inside a List value and a Net key with no matching List key. It also
    // serves to prove that `prices` writes nothing.
    const std::string ini = "[Pricing]\nList_A0747361=2450\nNet_A0747361=1715\nList_A0973750=1\t2\nNet_B0157793=77\n";
    writeFile(dir.file("conf/OKV.INI"), ini);
    const Outcome r = okvcalc(dir, "prices --settings conf --lang fr");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    std::string expected;
    // One expected row per catalog entry, in catalog order. Each row is part number, order code,
    // description, full price and net price, separated by tabs, and a missing price stays an empty
    // column.
    for (int k = 1; k <= CatalogDefinedCount; ++k) {
        const CatalogEntry& e = catalogEntry(k);
        std::string full, net;
        if (e.orderCode == "A0747361")
            full = "2450", net = "1715";
        if (e.orderCode == "A0973750")
            full = "1 2"; // a tab inside a stored value prints as a space
        if (e.orderCode == "B0157793")
            net = "77";
        expected.append(e.partNumber).append("\t").append(e.orderCode).append("\t").append(e.description);
        expected.append("\t").append(full).append("\t").append(net).append("\n");
    }
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(readFile(dir.file("conf/OKV.INI")), ini); // nothing written

    // No settings file at all: every price empty, and still nothing written.
    const Outcome empty = okvcalc(dir, "prices --settings none");
    EXPECT_EQ(empty.status, 0);
    // One line per catalog entry. The first line shows both price columns empty when no settings
    // file exists.
    EXPECT_EQ(std::count(empty.out.begin(), empty.out.end(), '\n'), 211);
    EXPECT_EQ(empty.out.substr(0, empty.out.find('\n')), "QCH20001\tA0747361\tOKV200 Base Unit, 2 Media Bays, 2 LAN\t\t");
    EXPECT_FALSE(std::filesystem::exists(dir.file("none")));
}

TEST(PricingCommands, UsageErrors)
{
    TempDir dir;
    const std::string list = quoted(fixture("lo-biff8-pricelist-dev.xls"));
    // Each argument list is a usage error: a missing file, two files, an unknown option,
    // `--settings` without a value, an extra argument to `prices`, and an unsupported language.
    for (const std::string& args : {std::string("import-prices"), "import-prices " + list + " " + list,
                                    "import-prices " + list + " --bogus", "import-prices " + list + " --settings",
                                    std::string("prices extra"), std::string("prices --bogus"),
                                    std::string("--lang de prices")}) {
        const Outcome r = okvcalc(dir, args);
        // Status 2 marks usage errors, apart from status 1 for files that cannot be read or
        // written.
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        // `rfind` at position 0 tests only that the message begins with the program prefix; the
        // rest of the text is not checked.
        EXPECT_EQ(r.err.rfind("okvcalc: ", 0), 0u) << args << ": " << r.err;
    }
}

} // namespace
} // namespace okv
