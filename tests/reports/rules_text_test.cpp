// The engineering rules: the fixed paragraphs, the styles, and every number of
// the rules in the paragraphs whose wording is free, in both languages.

#include "reports/rules_text.h"

#include <gtest/gtest.h>

namespace okv {
namespace {

constexpr Language Both[] = {Language::English, Language::French};

// Each language must give 46 paragraphs with no underline and no empty text, bold only at the five
// section headings, and a single-space blank at each listed position.
TEST(RulesText, FortySixParagraphsWithFiveBoldHeadings)
{
    for (Language l : Both) {
        const RichText doc = buildRules(l);
        ASSERT_EQ(doc.paragraphs().size(), 46u);
        std::vector<int> bold;
        for (std::size_t i = 0; i < doc.paragraphs().size(); ++i) {
            const auto& p = doc.paragraphs()[i];
            EXPECT_FALSE(p.style.underline);
            if (p.style.bold)
                bold.push_back(static_cast<int>(i) + 1);
            EXPECT_FALSE(p.text.empty());
        }
        EXPECT_EQ(bold, (std::vector<int>{2, 8, 16, 22, 29}));
        // These eight blanks include the last two paragraphs, 45 and 46.
        for (int blank : {1, 7, 15, 21, 28, 37, 45, 46})
            EXPECT_EQ(doc.paragraphs()[blank - 1].text, " ") << blank;
    }
}

// One paragraph, compared whole in each language. Leading spaces count, so the French rows 41 and
// 44, with four spaces, differ from the English ones with three.
struct FixedRow {
    int row;
    const char* en;
    const char* fr;
};

TEST(RulesText, FixedParagraphsAsWritten)
{
    // Rows 2, 4, 11, 24, 41 and 44 are checked word for word in both languages, spelling included.
    const FixedRow rows[] = {
        {2, "Strand Split & Signaling, Media and Voice-Bus Channels:",
         "Partage Strand & signalisation, canaux media et bus voix:"},
        {4, "There are always 5 channels reserved for overhead.", "Il y a toutjours 5 canaux réservés pour le dépassement."},
        {11, "DECT requires 1 media channel for OA&M, but no sinaling channels.",
         "Le DECT a besoin de 1 canal media pour la gestion (OA&M), mais pas besoin de canaux de signalisation."},
        {24, "   Max 8 Base Stations per DECT module.", "   Max 8 bornes par module DECT."},
        {41, "   2 FAX channel (& simultaneous with 16 G.711), or", "    2 accès FAX (& simultanément avec 16 G.711), ou"},
        {44, "   8 G.723.1", "    8 appels G.723.1"},
    };
    // Both documents are built once and indexed by row for every case.
    const RichText en = buildRules(Language::English), fr = buildRules(Language::French);
    for (const auto& r : rows) {
        EXPECT_EQ(en.paragraphs()[r.row - 1].text, r.en) << r.row;
        EXPECT_EQ(fr.paragraphs()[r.row - 1].text, r.fr) << r.row;
    }
}

// The free paragraphs: each must carry its numbers and name its subjects.
struct FreeRow {
    // Each piece is sought by substring in the row's paragraph; the two lists are independent, so
    // their lengths and contents need not match.
    int row;
    std::vector<std::string> en, fr;
};

TEST(RulesText, FreeParagraphsStateEveryNumberAndRule)
{
    // Rows 13, 14 and 17 to 19 hold the free wording; 14 carries the 16, 24 and 32 limits, and 19
    // the 62 IP clients.
    const FreeRow rows[] = {
        {13, {"Voice mail", "ACD", "FAX", "IVR", "signaling and media", "VoIP cannot", "voice-bus channel"},
         {"messagerie vocale", "ACD", "fax", "signalisation et media", "VoIP ne peut pas", "bus voix"}},
        {14, {"VM, ACD and FAX is 16", "IVR maximum is 24", "does not share channels dynamically", "IVR is 32"},
         {"fax est de 16", "SVI est de 24", "ne partage pas ses canaux dynamiquement", "SVI est de 32"}},
        {17, {"signaling channel", "media channel and a voice-bus channel only when", "TDM set", "PSTN trunk",
              "no media path and no voice-bus"},
         {"canal de signalisation", "que lorsqu'il communique avec un poste TDM", "ligne réseau RTC",
          "ni canal media ni canal du bus voix"}},
        {18, {"only 1 signaling channel", "media path only when", "TDM set", "non-IP trunk", "need no media path"},
         {"que de 1 canal de signalisation", "que lorsqu'elle est utilisée par un poste TDM", "non IP",
          "n'utilisent pas de canal media"}},
        {19, {"more than 62 IP clients", "at most 62", "Plinth card", "not taken by other applications"},
         {"plus de 62 clients IP", "au maximum 62", "carte Plinth", "pris par d'autres applications"}},
    };
    const RichText en = buildRules(Language::English), fr = buildRules(Language::French);
    for (const auto& r : rows) {
        // find is case-sensitive, so each piece must appear with exactly its capitals, as in
        // "Voice mail".
        for (const auto& piece : r.en)
            EXPECT_NE(en.paragraphs()[r.row - 1].text.find(piece), std::string::npos) << r.row << ": " << piece;
        for (const auto& piece : r.fr)
            EXPECT_NE(fr.paragraphs()[r.row - 1].text.find(piece), std::string::npos) << r.row << ": " << piece;
    }
}

} // namespace
} // namespace okv
