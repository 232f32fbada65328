/*
 * Checks the settings-file reader and writer on real files in a private temporary folder per test.
 * The tests cover reading every line-end and byte-order-mark form with case-insensitive,
 * blank-trimmed names, integer and boolean parsing, cutting long values on character boundaries,
 * and rewrites that change only the touched lines. They also check that a failed write leaves the
 * old bytes and no stray file, and how bare file names resolve to the settings folder. EnvVar and
 * the saved file-size limit and signal handler restore the process state that some cases change.
 */
#include "platform/ini_file.h"

#include "platform/error.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;
using okv::IniFile;

namespace {

// A folder made by mkdtemp, removed with everything in it at destruction.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "okv-ini-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    // Owner permissions are added first, so read-only files and folders left by a test can still
    // be removed. Errors are ignored through ec.
    ~TempDir()
    {
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(path_, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    // Joins with a slash and returns a plain string, which is the form IniFile and the helpers
    // take.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Binary and truncating, so the bytes land exactly as given. ASSERT_TRUE in a void helper only
// returns from the helper, not from the calling test.
void writeBytes(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

// nullopt when the file cannot be opened, which tells a missing file apart from an empty one.
std::optional<std::string> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// File names in the folder, or an empty set if it cannot be listed. The tests use it to see that
// no temporary file is left behind.
std::set<std::string> entries(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        names.insert(e.path().filename().string());
    return names;
}

// Sets or clears an environment variable for the life of the object.
class EnvVar {
public:
    // The earlier value is saved before the change; nullopt unsets the variable.
    EnvVar(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        set(value);
    }
    // Puts back the saved value, or unsets the variable if it had none.
    ~EnvVar() { set(old_); }

private:
    void set(const std::optional<std::string>& v)
    {
        if (v)
            ::setenv(name_, v->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // Stored as a pointer, so the name must outlive the object; the callers pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Longer than maxValueLength: the reads below expect the value cut to that length.
const std::string longLine(5000, 'L');
// The explicit length of 11 keeps the embedded null bytes that a plain literal would end at.
const std::string junk("\x00\x01\xFF\xFE\x7F[=;]\x00", 11);

// The same settings in every text form the reader meets.
std::string sampleText(const std::string& eol, bool bom, bool finalLineEnd)
{
    const std::vector<std::string> lines = {
        "; comment=not a key",
        junk,
        "[Desktop]",
        "Region = MEA",
        "  Top=10  ",
        "EMPTY=",
        "Mixed=AbC dEf",
        "Language=French",
        "language=English",
        "Long=" + longLine,
        longLine,
        "",
        "[ pricing ]",
        "List_A=100",
        "\tNet_A\t=\t90\t",
        "[Other",
        "Stray=1",
        "[Other]",
        "x=1",
        "[DESKTOP]",
        "Late=1",
    };
    // The byte-order mark, if any, comes before the first line.
    std::string text = bom ? "\xEF\xBB\xBF" : "";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        // With finalLineEnd false, the last line has no line end.
        if (finalLineEnd || i + 1 < lines.size())
            text += eol;
    }
    return text;
}

TEST(IniFile, ReadsEveryTextForm)
{
    struct Read {
        const char* section;
        const char* key;
        const char* def;
        std::string expected;
    };
    // Names match regardless of case and surrounding blanks. A key repeated in a section, or a
    // section repeated in the file, counts only at its first place, which is why Language reads
    // French and Late reads its default.
    const Read reads[] = {
        {"Desktop", "Region", "None", "MEA"},
        {"DESKTOP", "rEgIoN", "None", "MEA"},
        {" desktop ", "TOP ", "", "10"},
        {"Desktop", "Empty", "def", ""},
        {"Desktop", "Mixed", "", "AbC dEf"},
        {"Desktop", "Language", "", "French"}, // the first key of a name wins
        {"Desktop", "Late", "no", "no"},       // so does the first section
        {"Desktop", "Long", "", std::string(IniFile::maxValueLength, 'L')},
        {"Desktop", "; comment", "d", "d"},
        {"Pricing", "list_a", "", "100"},
        {"PRICING", "Net_A", "", "90"},
        {"Pricing", "Stray", "d", "1"}, // "[Other" is no header: the line belongs to Pricing
        {"Other", "X", "", "1"},
        {"Nowhere", "x", "def", "def"},
        {"Desktop", "Nowhere", "def", "def"},
    };
    TempDir dir;
    // 3 line-end styles times BOM or not times final line end or not give 12 files, each read with
    // the same expectations.
    for (const std::string eol : {"\n", "\r\n", "\r"})
        for (bool bom : {false, true})
            for (bool finalLineEnd : {false, true}) {
                const std::string path = dir / "sample.ini";
                writeBytes(path, sampleText(eol, bom, finalLineEnd));
                const IniFile ini(path);
                for (const Read& r : reads)
                    EXPECT_EQ(ini.readString(r.section, r.key, r.def), r.expected)
                        << r.section << "/" << r.key << " eol " << eol.size() << " bom " << bom << " final "
                        << finalLineEnd;
                // Keys come in file order with their spelling from the file. The duplicate key,
                // the line without '=', and the later same-name section are left out.
                EXPECT_EQ(ini.readSection("DESKTOP"),
                          (std::vector<std::pair<std::string, std::string>>{
                              {"Region", "MEA"},
                              {"Top", "10"},
                              {"EMPTY", ""},
                              {"Mixed", "AbC dEf"},
                              {"Language", "French"},
                              {"Long", std::string(IniFile::maxValueLength, 'L')}}));
                // Many keys in one read find what one read at a time finds, a key asked twice included.
                for (const Read& section : reads) {
                    std::vector<std::string> keys;
                    std::vector<const Read*> asked;
                    for (const Read& r : reads)
                        if (std::string_view(r.section) == section.section)
                            for (int twice = 0; twice < 2; ++twice) {
                                keys.emplace_back(r.key);
                                asked.push_back(&r);
                            }
                    const auto values = ini.readStrings(section.section, keys);
                    ASSERT_EQ(values.size(), keys.size());
                    for (std::size_t i = 0; i < keys.size(); ++i)
                        EXPECT_EQ(values[i].value_or(asked[i]->def), asked[i]->expected)
                            << section.section << "/" << keys[i];
                }
            }
}

TEST(IniFile, ReadsIntegersAndBooleans)
{
    struct Case {
        const char* text;
        int expected; // with default 7
    };
    // Decimal with an optional sign and surrounding blanks, or hex after 0x or $. Hex covers 32
    // bits and wraps into negatives, so $FFFFFFFF gives -1 and $80000000 gives INT_MIN. Overflow,
    // leftover characters and empty text give the default 7.
    const Case cases[] = {
        {"42", 42},          {"+12", 12},         {"-12", -12},        {" 5 ", 5},
        {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"2147483648", 7}, {"-2147483649", 7},
        {"99999999999999999999", 7}, {"0x10", 16}, {"0X7fffffff", INT_MAX}, {"$FFFFFFFF", -1},
        {"$80000000", INT_MIN}, {"0x0000000001", 1}, {"$100000000", 7},   {"0x", 7},
        {"$", 7},            {"$G", 7},           {"-$1", 7},          {"12a", 7},
        {"1 2", 7},          {"", 7},             {"-", 7},            {"ten", 7},
    };
    TempDir dir;
    // One object reused for every case: each read parses the file as written just before.
    const IniFile ini(dir / "n.ini");
    for (const Case& c : cases) {
        writeBytes(ini.path(), std::string("[S]\nv=") + c.text + "\n");
        EXPECT_EQ(ini.readInteger("S", "v", 7), c.expected) << '"' << c.text << '"';
        // A boolean is true exactly when the integer is nonzero. For unparsable text the integer
        // default 7 and the boolean default true agree, so expected != 0 holds there too.
        EXPECT_EQ(ini.readBool("s", "V", true), c.expected != 0) << '"' << c.text << '"';
    }
    EXPECT_EQ(ini.readInteger("S", "absent", -5), -5);
    // An absent key gives the default, here false.
    EXPECT_FALSE(ini.readBool("S", "absent", false));
}

TEST(IniFile, CutsLongValuesOnCharacterBoundaries)
{
    const std::size_t max = IniFile::maxValueLength;
    struct Case {
        std::string value;
        std::string expected;
    };
    const std::string e = "\xC3\xA9";          // é, 2 bytes
    const std::string euro = "\xE2\x82\xAC";   // €, 3 bytes
    // Values are cut to max bytes, and an incomplete UTF-8 character at the end is dropped. max-1
    // letters plus a 2-byte character would be max+1 bytes, so the character goes. max-2 letters
    // plus a 2-byte character is exactly max and stays. Continuation bytes with no lead byte get a
    // plain byte cut.
    const Case cases[] = {
        {std::string(max, 'a'), std::string(max, 'a')},
        {std::string(max + 1, 'a'), std::string(max, 'a')},
        {std::string(max - 1, 'a') + e, std::string(max - 1, 'a')},
        {std::string(max - 2, 'a') + e, std::string(max - 2, 'a') + e},
        {std::string(max - 2, 'a') + euro, std::string(max - 2, 'a')},
        {std::string(max - 1, 'a') + "\x80\x80", std::string(max - 1, 'a') + "\x80"}, // no lead byte: plain cut
    };
    TempDir dir;
    const IniFile ini(dir / "long.ini");
    for (const Case& c : cases) {
        writeBytes(ini.path(), "[S]\nv=" + c.value + "\n");
        EXPECT_EQ(ini.readString("S", "v", ""), c.expected) << c.value.size();
    }
}

TEST(IniFile, MissingFileReadsAsEmptyAndIsNotCreated)
{
    TempDir dir;
    // A missing folder on the path behaves like a missing file.
    for (const std::string& path : {dir / "absent.ini", dir / "no/folder/absent.ini"}) {
        IniFile ini(path);
        EXPECT_EQ(ini.path(), path);
        EXPECT_EQ(ini.readString("Desktop", "Region", "None"), "None");
        EXPECT_EQ(ini.readInteger("Desktop", "Top", 10), 10);
        EXPECT_TRUE(ini.readBool("Desktop", "Show Price", true));
        EXPECT_TRUE(ini.readSection("Pricing").empty());
        // Erasing, and writing an empty list, leave a missing file uncreated.
        ini.eraseSection("Pricing");
        ini.writeStrings("Pricing", {});
    }
    // Neither path created a file or a folder.
    EXPECT_TRUE(entries(dir.path()).empty());
}

TEST(IniFile, RewritesKeepEverythingElse)
{
    struct Case {
        const char* name;
        std::optional<std::string> before; // nothing: no file
        std::function<void(IniFile&)> change;
        std::optional<std::string> after;
    };
    const std::string crlfFile = "; head\r\n[Desktop]\r\nRegion = MEA\r\nTop=1\r\n\r\n[Pricing]\r\nList_A=5\r\n";
    // The rewrite keeps the key's spelling, the blanks before '=', the file's line-end style and
    // its byte-order mark. Text after the new value is dropped. A new key goes after the section's
    // last key, before any blank line. A missing final line end is added before appended text.
    // Among repeated keys the last value wins at the first key's place. Erasing removes every
    // same-name section with the comments and blank lines inside it.
    const Case cases[] = {
        {"replaced in place, key spelling kept", crlfFile,
         [](IniFile& f) { f.writeString("DESKTOP", "region", "NZ"); },
         "; head\r\n[Desktop]\r\nRegion = NZ\r\nTop=1\r\n\r\n[Pricing]\r\nList_A=5\r\n"},
        {"new key at the section's end", crlfFile, [](IniFile& f) { f.writeInteger("Desktop", "Left", -3); },
         "; head\r\n[Desktop]\r\nRegion = MEA\r\nTop=1\r\nLeft=-3\r\n\r\n[Pricing]\r\nList_A=5\r\n"},
        {"new section after a last line without line end", "[A]\nx=1",
         [](IniFile& f) { f.writeBool("B", "On", true); }, "[A]\nx=1\n[B]\nOn=1\n"},
        {"new key after a last line without line end", "[A]\nx=1",
         [](IniFile& f) { f.writeBool("A", "Off", false); }, "[A]\nx=1\nOff=0\n"},
        {"CR line ends", "[A]\rx=1\r", [](IniFile& f) { f.writeString("a", "y", "2"); }, "[A]\rx=1\ry=2\r"},
        {"byte-order mark kept", "\xEF\xBB\xBF[A]\nx=1\n", [](IniFile& f) { f.writeString("A", "x", "2"); },
         "\xEF\xBB\xBF[A]\nx=2\n"},
        {"empty value replaced", "[A]\nx=\ny=1\n", [](IniFile& f) { f.writeString("A", "x", "5"); },
         "[A]\nx=5\ny=1\n"},
        {"blanks around the value", "[ A ]\n x = 1 ; not a comment\n",
         [](IniFile& f) { f.writeString(" a ", " X ", "2"); }, "[ A ]\n x = 2\n"},
        {"new file", std::nullopt, [](IniFile& f) { f.writeString("Desktop", "Region", "Europe"); },
         "[Desktop]\nRegion=Europe\n"},
        {"junk and long lines kept", "[A]\n" + junk + "\n" + longLine + "\nx=1\n",
         [](IniFile& f) { f.writeString("A", "x", "2"); }, "[A]\n" + junk + "\n" + longLine + "\nx=2\n"},
        {"first of two sections written", "[A]\nx=1\n[B]\n[a]\ny=1\n",
         [](IniFile& f) { f.writeString("A", "y", "2"); }, "[A]\nx=1\ny=2\n[B]\n[a]\ny=1\n"},
        {"many keys in one rewrite", "[Pricing]\nList_1=1\n[Desktop]\nA=1\n",
         [](IniFile& f) { f.writeStrings("Pricing", {{"List_2", "2"}, {"list_1", "9"}, {"List_2", "3"}}); },
         "[Pricing]\nList_1=9\nList_2=3\n[Desktop]\nA=1\n"},
        {"erase every section of the name with its comments",
         "; top\n[Pricing]\nList_1=1\n; note\n\n[Desktop]\nA=1\n[PRICING]\nNet_1=2\n",
         [](IniFile& f) { f.eraseSection("pricing"); }, "; top\n[Desktop]\nA=1\n"},
        {"erase the last section", "[A]\nx=1\n[B]\ny=2", [](IniFile& f) { f.eraseSection("B"); }, "[A]\nx=1\n"},
        {"erase the first section after a byte-order mark", "\xEF\xBB\xBF[A]\r\nx=1\r\n[B]\r\n",
         [](IniFile& f) { f.eraseSection("A"); }, "\xEF\xBB\xBF[B]\r\n"},
        {"erase an absent section", "[A]\nx=1", [](IniFile& f) { f.eraseSection("B"); }, "[A]\nx=1"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir / "t.ini";
        // Each case starts from its own before state, or from no file at all.
        fs::remove(path);
        if (c.before)
            writeBytes(path, *c.before);
        IniFile ini(path);
        c.change(ini);
        EXPECT_EQ(readBytes(path), c.after) << c.name;
        // Only the settings file remains, so the rewrite left no temporary file behind.
        EXPECT_EQ(entries(dir.path()), std::set<std::string>{"t.ini"}) << c.name;
    }
}

TEST(IniFile, WrittenValuesReadBack)
{
    TempDir dir;
    IniFile ini(dir / "rt.ini");
    std::vector<std::pair<std::string, std::string>> prices;
    // 300 keys in one writeStrings call, read back in the same order.
    for (int i = 0; i < 300; ++i)
        prices.emplace_back("List_" + std::to_string(i), std::to_string(i * 7));
    ini.writeStrings("Pricing", prices);
    ini.writeInteger("Desktop", "Top", -20);
    ini.writeBool("Desktop", "Advanced View", true);
    ini.writeString("Desktop", "Region", "Oz");
    EXPECT_EQ(ini.readSection("pricing"), prices);
    EXPECT_EQ(ini.readInteger("desktop", "top", 0), -20);
    EXPECT_TRUE(ini.readBool("Desktop", "ADVANCED VIEW", false));
    EXPECT_EQ(ini.readString("Desktop", "Region", ""), "Oz");
    // Erasing one section leaves the others readable.
    ini.eraseSection("PRICING");
    EXPECT_EQ(ini.readString("Pricing", "List_1", "XX"), "XX");
    EXPECT_EQ(ini.readString("Desktop", "Region", ""), "Oz");
}

TEST(IniFile, RewriteKeepsPermissionsAndSymbolicLinks)
{
    TempDir dir;
    const std::string real = dir / "real.ini";
    writeBytes(real, "[A]\nx=1\n");
    // An uncommon mode, so the check below shows that the rewrite kept it and did not fall back to
    // a default.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, dir / "link.ini");
    // The write goes through the link to its target.
    IniFile(dir / "link.ini").writeString("A", "x", "2");
    EXPECT_TRUE(fs::is_symlink(dir / "link.ini"));
    EXPECT_EQ(readBytes(real), "[A]\nx=2\n");
    EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A write that cannot be done raises the settings-file message and leaves
// the old file as it was, with no temporary file behind.
TEST(IniFile, FailedWriteLeavesTheOldFile)
{
    struct Case {
        const char* name;
        // Prepares the folder; returns the file name to open.
        std::function<std::string(TempDir&)> setUp;
        std::function<void(IniFile&)> change;
    };
    const auto writeRegion = [](IniFile& f) { f.writeString("Desktop", "Region", "MEA"); };
    // A CRLF file with a comment, shared by the cases that need an existing file.
    const auto existing = [](TempDir& d) {
        writeBytes(d / "OKV.INI", "; kept\r\n[Desktop]\r\nRegion=NZ\r\n");
        return d / "OKV.INI";
    };
    const Case cases[] = {
        {"path through a regular file",
         [](TempDir& d) {
             writeBytes(d / "plain", "x");
             return d / "plain/OKV.INI";
         },
         writeRegion},
        {"folder that does not exist", [](TempDir& d) { return d / "none/OKV.INI"; }, writeRegion},
        {"name too long", [](TempDir& d) { return d / std::string(300, 'n'); }, writeRegion},
        {"settings folder through a regular file",
         [](TempDir& d) {
             writeBytes(d / "plain", "x");
             ::setenv("OKV_SETTINGS_DIR", (d / "plain/okv").c_str(), 1);
             return std::string("OKV.INI");
         },
         writeRegion},
        {"read-only file",
         [&](TempDir& d) {
             std::string p = existing(d);
             fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return p;
         },
         writeRegion},
        {"read-only file, erase",
         [&](TempDir& d) {
             std::string p = existing(d);
             // Owner read only, for the erase path.
             fs::permissions(p, fs::perms::owner_read);
             return p;
         },
         [](IniFile& f) { f.eraseSection("Desktop"); }},
        {"folder in the file's place",
         [](TempDir& d) {
             fs::create_directory(d / "OKV.INI");
             return d / "OKV.INI";
         },
         writeRegion},
        {"file too large to be a settings file",
         [](TempDir& d) {
             writeBytes(d / "big.ini", "[Desktop]\n");
             // Sparse, so 65 MiB take little real disk space.
             fs::resize_file(d / "big.ini", 65 * 1024 * 1024); // sparse
             return d / "big.ini";
         },
         writeRegion},
        {"line break in a value", existing, [](IniFile& f) { f.writeString("Desktop", "Region", "EU\r\n[X]"); }},
        {"key with an equals sign", existing, [](IniFile& f) { f.writeString("Desktop", "a=b", "1"); }},
        {"key taken for a section", existing, [](IniFile& f) { f.writeString("Desktop", "[X]", "1"); }},
        {"empty section name", existing, [](IniFile& f) { f.writeString(" ", "a", "1"); }},
        {"disk full after an earlier write",
         [](TempDir& d) {
             // Written before the limit, so this file is the before state that must survive.
             IniFile(d / "OKV.INI").writeString("Desktop", "Top", "10"); // stays written
             std::signal(SIGXFSZ, SIG_IGN);
             // SIGXFSZ is ignored, so exceeding the 4096-byte limit fails the write instead of
             // ending the process; the 8192-byte value cannot fit.
             rlimit limit{4096, 4096};
             ::setrlimit(RLIMIT_FSIZE, &limit);
             return d / "OKV.INI";
         },
         [](IniFile& f) { f.writeString("Desktop", "Notes", std::string(8192, 'n')); }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // Unset for each case unless setUp sets it; the earlier value returns when the iteration
        // ends.
        EnvVar settings("OKV_SETTINGS_DIR", std::nullopt);
        // Saved before setUp, because the disk-full case lowers the limit inside setUp.
        rlimit oldLimit{};
        ::getrlimit(RLIMIT_FSIZE, &oldLimit);
        IniFile ini(c.setUp(dir));
        // Taken after setUp, so the comparison is against the prepared state.
        const std::optional<std::string> before = readBytes(ini.path());
        const std::set<std::string> files = entries(dir.path());
        try {
            c.change(ini);
            // Reached only if change() did not throw.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const okv::Error& e) {
            // The message names the resolved path, which for the bare name is inside the settings
            // folder.
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + ini.path()) << c.name;
        }
        ::setrlimit(RLIMIT_FSIZE, &oldLimit);
        std::signal(SIGXFSZ, SIG_DFL);
        EXPECT_EQ(readBytes(ini.path()), before) << c.name;
        EXPECT_EQ(entries(dir.path()), files) << c.name;
    }
}

// A write the system refuses half-way, as on a full disk: the file size limit
// stops the new file's bytes for every user, the superuser included.
TEST(IniFile, AWriteRefusedHalfWayLeavesTheOldFile)
{
    TempDir dir;
    const std::string old = "[A]\nx=1\n";
    writeBytes(dir / "OKV.INI", old);
    IniFile ini(dir / "OKV.INI");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The earlier handler is kept and put back afterwards.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered to 64 bytes, so the saved limit can be set again. The file
    // with the 200-byte value cannot fit under it.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(ini.writeString("A", "long", std::string(200, 'v')), okv::Error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    // The old value still reads back, and no other file was left.
    EXPECT_EQ(ini.readString("A", "x", ""), "1");
    EXPECT_EQ(entries(dir.path()), std::set<std::string>{"OKV.INI"});
}

TEST(IniFile, BareNamesResolveToTheSettingsFolder)
{
    struct Case {
        std::optional<std::string> settings, xdg, home;
        std::string expected;
    };
    // OKV_SETTINGS_DIR wins when set and not empty. Otherwise an absolute XDG_CONFIG_HOME gives
    // its okv subfolder. Otherwise HOME/.config/okv is used.
    const Case cases[] = {
        {"/s", "/x", "/h", "/s"},
        {"", "/x", "/h", "/x/okv"},
        {std::nullopt, "/x", "/h", "/x/okv"},
        {std::nullopt, "relative", "/h", "/h/.config/okv"},
        {std::nullopt, std::nullopt, "/h", "/h/.config/okv"},
    };
    for (const Case& c : cases) {
        // The three variables are set per case and restored when the case ends.
        EnvVar s("OKV_SETTINGS_DIR", c.settings), x("XDG_CONFIG_HOME", c.xdg), h("HOME", c.home);
        EXPECT_EQ(IniFile::settingsFolder(), c.expected);
        EXPECT_EQ(IniFile("OKV.INI").path(), c.expected + "/OKV.INI");
        // A name with a folder part is kept as given and not resolved.
        EXPECT_EQ(IniFile("conf/site.okv").path(), "conf/site.okv");
    }
}

TEST(IniFile, SettingsFolderIsCreatedByTheFirstWrite)
{
    TempDir dir;
    EnvVar s("OKV_SETTINGS_DIR", dir / "config/okv");
    IniFile ini("OKV.INI");
    EXPECT_EQ(ini.readString("Desktop", "Region", "None"), "None");
    ini.eraseSection("Desktop");
    // Reading and erasing create neither the settings folder nor its parent.
    EXPECT_FALSE(fs::exists(dir / "config"));
    ini.writeString("Desktop", "Region", "Europe");
    // The first write creates the missing folders, config and okv, and writes the file with "\n"
    // line ends.
    EXPECT_EQ(readBytes(dir / "config/okv/OKV.INI"), "[Desktop]\nRegion=Europe\n");
}

} // namespace
