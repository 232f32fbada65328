// The help texts: shape, headings, and every limit stated in both languages.

#include "reports/help_texts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace okv {
namespace {

// The six kinds the shape test walks, each in both languages.
constexpr HelpKind AllKinds[] = {HelpKind::Stations, HelpKind::Trunks,       HelpKind::Apps,
                                 HelpKind::Codecs,   HelpKind::Simultaneous, HelpKind::Strands};
constexpr Language Both[] = {Language::English, Language::French};

// Joins the paragraphs with a newline after each, so one find per number searches the whole text,
// and a number can't be formed from the end of one paragraph and the start of the next.
std::string joined(HelpKind k, Language l)
{
    std::string all;
    for (const auto& p : buildHelp(k, l))
        all += p + "\n";
    return all;
}

TEST(HelpTexts, StartWithABlankAndSeparateSectionsByBlanks)
{
    for (HelpKind k : AllKinds)
        for (Language l : Both) {
            const auto ps = buildHelp(k, l);
            // ASSERT ends the whole test on failure, since front() and back() below need
            // paragraphs.
            ASSERT_GE(ps.size(), 2u);
            EXPECT_EQ(ps.front(), " ");
            EXPECT_NE(ps.back(), " ");
            for (std::size_t i = 1; i < ps.size(); ++i)
                EXPECT_FALSE(ps[i] == " " && ps[i - 1] == " ") << "two blanks in a row";
            EXPECT_EQ(buildHelp(k, l), ps);
        }
}

TEST(HelpTexts, HeadingsFollowTheirBlankSeparator)
{
    struct Case {
        HelpKind kind;
        Language l;
        std::vector<std::string> headings;
    };
    const Case cases[] = {
        {HelpKind::Stations, Language::English, {"Digital Sets:", "IP Clients:", "DECT Sets:"}},
        {HelpKind::Stations, Language::French, {"Postes numériques et analogiques:", "Clients IP:", "Postes DECT:"}},
        {HelpKind::Trunks, Language::English, {"PRI Loops:", "BRI Loops:", "IP Trunks:", "FEM:", "Analogue Trunks:"}},
        {HelpKind::Trunks, Language::French,
         {"Liens T2:", "Liens T0:", "Lignes réseau IP :", "Module FEM:", "Lignes réseaux analogiques:"}},
        {HelpKind::Apps, Language::English,
         {"Voice Mail:", "Call Centre:", "FAX:", "IVR (Interactive Voice Response):", "ISDN WAN:"}},
        {HelpKind::Apps, Language::French,
         {"Messagerie Vocale:", "Centre d'Appels:", "FAX:", "SVI (Serveur Vocal Interactif):", "RNIS réseau:"}},
    };
    for (const auto& c : cases) {
        const auto ps = buildHelp(c.kind, c.l);
        std::vector<std::string> afterBlank;
        // A heading is the paragraph right after a blank. Starting at 3 leaves out index 1, which
        // follows the opening blank at index 0; index 2 can't qualify, since index 1 is never a
        // blank. So each list holds the first paragraph of the second and later sections.
        for (std::size_t i = 3; i < ps.size(); ++i)
            if (ps[i - 1] == " ")
                afterBlank.push_back(ps[i]);
        EXPECT_EQ(afterBlank, c.headings);
    }
}

TEST(HelpTexts, EveryLimitIsStatedInBothLanguages)
{
    struct Case {
        HelpKind kind;
        std::vector<std::string> numbers;
    };
    // A trailing space, as in "10 " or "4 ", requires a space after the digits, so the same digits
    // inside a larger number don't count.
    const Case cases[] = {
        {HelpKind::Stations, {"192", "90", "32", "8"}},
        {HelpKind::Trunks, {"3", "30", "36", "2", "60", "1 FEM", "64"}},
        {HelpKind::Apps, {"16", "24", "32", "2", "1 port", "10 ", "1-minute", "15 seconds", "25%", "4 ", "27"}},
        {HelpKind::Codecs, {"3 codecs", "75 and 233", "17 and 40", "20 and 94", "1 x Dexa-III (OKV200)",
                            "2 x Dexa-III (OKV200 or OKV400)", "4 x Dexa-III (OKV400)", "4 x Dexa-I = 1 x Dexa-III"}},
        {HelpKind::Simultaneous, {"62", "G.711", "G.729", "G.723"}},
        {HelpKind::Strands, {"8 Strands", "5 ", "2 ", "6/2", "5/3", "6 ", "3 ", "90", "59", "27", "1 ", "62"}},
    };
    // Turns an English piece into its French wording by replacing the first occurrence of each
    // listed phrase, in list order. For example, "75 and 233" becomes "75 et 233" and "1 FEM"
    // becomes "Un seul FEM", while a piece with none of the phrases, such as "192", stays as it
    // is.
    const auto frenchOf = [](std::string s) {
        for (auto [en, fr] : {std::pair<std::string, std::string>{" and ", " et "}, {" or ", " ou "},
                              {"1-minute", "1 minute"}, {"15 seconds", "15 secondes"}, {"1 port", "1 accès"},
                              {"1 FEM", "Un seul FEM"}, {"3 codecs", "3 codecs"}}) {
            if (auto at = s.find(en); at != std::string::npos)
                s.replace(at, en.size(), fr);
        }
        return s;
    };
    for (const auto& c : cases) {
        const std::string en = joined(c.kind, Language::English), fr = joined(c.kind, Language::French);
        for (const auto& n : c.numbers) {
            EXPECT_NE(en.find(n), std::string::npos) << static_cast<int>(c.kind) << " en: " << n;
            EXPECT_NE(fr.find(frenchOf(n)), std::string::npos) << static_cast<int>(c.kind) << " fr: " << frenchOf(n);
        }
    }
}

// In both languages the station text must contain neither "80" nor "91" anywhere, while stating
// 192 and a maximum of 90.
TEST(HelpTexts, StationLimitsAreTheOnesTheProgramEnforces)
{
    for (Language l : Both) {
        const std::string t = joined(HelpKind::Stations, l);
        EXPECT_EQ(t.find("80"), std::string::npos);
        EXPECT_EQ(t.find("91"), std::string::npos);
        EXPECT_NE(t.find("192"), std::string::npos);
        EXPECT_NE(t.find(l == Language::English ? "maximum is 90" : "maximum est de 90"), std::string::npos);
    }
}

TEST(HelpTexts, WindowsTitlesAndSizes)
{
    struct Case {
        HelpKind kind;
        const char* en;
        const char* fr;
        int w, h;
        bool centred, editable;
    };
    // Stations is the one window here that isn't centred, and it alone has its left and top
    // checked, at 448 and 301; Simultaneous is the one editable window.
    const Case cases[] = {
        {HelpKind::Stations, "Station Help", "Aide relative aux postes", 405, 280, false, false},
        {HelpKind::Trunks, "Trunks Help", "Aide relative aux liens réseau", 381, 257, true, false},
        {HelpKind::Apps, "Application Help", "Aide relative aux applications", 447, 359, true, false},
        {HelpKind::Codecs, "Codec Help", "Aide relative aux Codecs", 374, 269, true, false},
        {HelpKind::Simultaneous, "Simultaneous activities", "Usage Simultané", 378, 278, true, true},
        {HelpKind::Strands, "Strand Usage", "Utilisation des Strand", 450, 348, true, false},
    };
    for (const auto& c : cases) {
        const auto& l = helpLayout(c.kind);
        EXPECT_EQ(l.title.in(Language::English), c.en);
        EXPECT_EQ(l.title.in(Language::French), c.fr);
        EXPECT_EQ(l.width, c.w);
        EXPECT_EQ(l.height, c.h);
        EXPECT_EQ(l.centred, c.centred);
        EXPECT_EQ(l.editable, c.editable);
    }
    EXPECT_EQ(helpLayout(HelpKind::Stations).left, 448);
    EXPECT_EQ(helpLayout(HelpKind::Stations).top, 301);
}

} // namespace
} // namespace okv
