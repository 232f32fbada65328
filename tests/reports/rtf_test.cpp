// The RTF writer: exact bytes of a small document, every character read back
// by a separate reader, the French summary intact, and saving that either
// replaces the file or leaves nothing behind.

#include "platform/error.h"
#include "platform/rtf_writer.h"
#include "reports/summary.h"
#include "rtf_reader.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace okv {
namespace {

namespace fs = std::filesystem;
using test::ReadParagraph;
using test::readRtf;

// Converts a RichText's paragraphs to the reader's form so a whole document can be compared with
// one EXPECT_EQ.
std::vector<ReadParagraph> expectedParagraphs(const RichText& doc)
{
    std::vector<ReadParagraph> out;
    for (const auto& p : doc.paragraphs())
        out.push_back({p.text, p.style.bold, p.style.underline});
    return out;
}

TEST(RtfWriter, SmallDocumentExactBytes)
{
    RichText doc;
    doc.appendBlank();
    doc.setStyle({true, true});
    doc.append("Titre été");
    doc.setUnderline(false);
    doc.append("Head {x}");
    doc.plain();
    doc.append("   a\\b");
    EXPECT_EQ(toRtf(doc), "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n"
                          "\\viewkind4\\pard\\plain\\f0\\fs16\n"
                          " \\par\n"
                          "\\b\\ul Titre \\u233\\'e9t\\u233\\'e9\\par\n"
                          "\\ulnone Head \\{x\\}\\par\n"
                          "\\b0    a\\\\b\\par\n"
                          "}\n");
}

// Every input is appended bold and read back. Malformed UTF-8 returns as U+FFFD, one per bad byte
// in the overlong pair; the control byte 0x07 is dropped, and a tab survives.
TEST(RtfWriter, EveryCharacterReadsBackExactly)
{
    const std::pair<std::string, std::string> cases[] = {
        {"é è à ç ù ô Ç É", "é è à ç ù ô Ç É"},
        {"Règles d'ingénierie OKV 3.0", "Règles d'ingénierie OKV 3.0"},
        {"euro € dash — quote ’", "euro € dash — quote ’"},
        {"smile \xF0\x9F\x98\x80!", "smile \xF0\x9F\x98\x80!"},
        {"a\tb", "a\tb"},
        {"{}\\", "{}\\"},
        {"  two leading", "  two leading"},
        {"bad \xC3 byte", "bad \xEF\xBF\xBD byte"},            // cut sequence
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"}, // never a '/'
        {"bell\x07", "bell"},
    };
    for (const auto& [in, out] : cases) {
        RichText doc;
        doc.setBold(true);
        doc.append(in);
        const auto read = readRtf(toRtf(doc));
        ASSERT_TRUE(read.ok) << read.error;
        ASSERT_EQ(read.paragraphs.size(), 1u) << in;
        EXPECT_EQ(read.paragraphs[0].text, out) << in;
        EXPECT_TRUE(read.paragraphs[0].bold);
    }
}

// Even a four-byte emoji must leave only bytes below 0x80 in the output.
TEST(RtfWriter, OnlyAsciiIsWritten)
{
    RichText doc;
    doc.append("ç€\xF0\x9F\x98\x80");
    for (unsigned char c : toRtf(doc))
        EXPECT_LT(c, 0x80);
}

TEST(RtfWriter, FrenchSummaryReadsBackWithAccentsAndTitleStyle)
{
    SummaryFigures f;
    f.dectSets = "9";
    f.femInUse = true;
    f.dspUsage = 97;
    const RichText doc = buildSummary(f, Language::French);
    const auto read = readRtf(toRtf(doc));
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.paragraphs, expectedParagraphs(doc));
    ASSERT_GE(read.paragraphs.size(), 5u);
    EXPECT_EQ(read.paragraphs[1], (ReadParagraph{"GENERALITES SYSTEME", true, true}));
    EXPECT_EQ(read.paragraphs[3], (ReadParagraph{"Postes et lignes:", true, false}));
    // 27 bytes is 26 characters, since è takes two bytes in UTF-8.
    EXPECT_EQ(read.paragraphs[4].text.substr(0, 27), "Le système que vous avez c");
    EXPECT_FALSE(read.paragraphs[4].bold);
}

class RtfSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc_.setBold(true);
        doc_.append("Généralités");
    }

    // Returns the sorted file names in the folder, so a test can check that saving left no other
    // file behind.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::string read(const fs::path& p) { return test::readFile(p.string()); }

    test::TempDir tmp_;
    const fs::path dir_ = tmp_.path();
    RichText doc_;
};

TEST_F(RtfSave, ReplacesAnExistingFileWhole)
{
    const fs::path target = dir_ / "summary.rtf";
    // The old content is far longer than the new, so a result equal to toRtf shows the file was
    // replaced, not overwritten in part.
    test::writeFile(target.string(), std::string(100000, 'x'));
    saveRtf(doc_, target.string());
    EXPECT_EQ(read(target), toRtf(doc_));
    EXPECT_EQ(names(), std::vector<std::string>{"summary.rtf"});
}

TEST_F(RtfSave, FailureGivesTheSystemTextAndLeavesNothing)
{
    test::writeFile((dir_ / "plain-file").string(), "not a folder");
    struct Case {
        std::string path;
        std::string systemText;
    };
    // Each path fails in its own way: the parent is a file, the parent doesn't exist, the name is
    // over 300 characters, or the target is the folder itself.
    const Case cases[] = {
        {(dir_ / "plain-file" / "summary.rtf").string(), "Not a directory"},
        {(dir_ / "missing" / "summary.rtf").string(), "No such file or directory"},
        {(dir_ / std::string(300, 'n')).string() + ".rtf", "File name too long"},
        {dir_.string(), "Is a directory"},
    };
    for (const auto& c : cases) {
        try {
            saveRtf(doc_, c.path);
            ADD_FAILURE() << "saved to " << c.path;
        } catch (const Error& e) {
            // The message is the quoted path followed by the system's own text for the error.
            EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + c.path + "\". " + c.systemText);
        }
        // After every failure the folder holds only plain-file, and its content is checked as
        // untouched at the end.
        EXPECT_EQ(names(), std::vector<std::string>{"plain-file"}) << c.path;
    }
    EXPECT_EQ(read(dir_ / "plain-file"), "not a folder");
}

} // namespace
} // namespace okv
