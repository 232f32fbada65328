// The system summary: its conditions at their boundaries in both languages,
// the figures read from the main window's model, and the whole document.

#include "cli/replay_actions.h"
#include "state/resource_calculator.h"
#include "platform/dialog_port.h"
#include "reports/summary.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

namespace okv {
namespace {

// Matches only when a paragraph's whole text equals the string, so a longer paragraph that merely
// contains it does not count.
bool hasParagraph(const RichText& doc, const std::string& text)
{
    const auto& ps = doc.paragraphs();
    return std::any_of(ps.begin(), ps.end(), [&](const Paragraph& p) { return p.text == text; });
}

// Looks for the piece anywhere in the plain text of the whole document, so it also matches part of
// a paragraph.
bool mentions(const RichText& doc, const std::string& piece)
{
    return doc.plainText().find(piece) != std::string::npos;
}

// One parameterised case: a label for the test name, a change applied to default figures, the
// language to build in, and the texts that must and must not appear.
struct ConditionCase {
    const char* name;
    std::function<void(SummaryFigures&)> set;
    Language language;
    std::vector<std::string> present; // whole paragraphs, or pieces when they start with '~'
    // Absent entries have no '~' form; each is always searched as a piece of the plain text, never
    // as a whole paragraph.
    std::vector<std::string> absent;
};

// Lets gtest print a failing case by its name instead of a byte dump of the struct.
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

class SummaryConditions : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(SummaryConditions, ParagraphsFollowTheFigures)
{
    const ConditionCase& c = GetParam();
    // Every case starts from default-constructed figures and changes only what its set function
    // touches, so the other conditions keep their default wording.
    SummaryFigures f;
    c.set(f);
    const RichText doc = buildSummary(f, c.language);
    for (const auto& p : c.present) {
        // rfind from position 0 can only match at the start, so this is a starts-with test for the
        // '~' marker, which is stripped before searching.
        if (p.rfind('~', 0) == 0)
            EXPECT_TRUE(mentions(doc, p.substr(1))) << p << "\n" << doc.plainText();
        else
            EXPECT_TRUE(hasParagraph(doc, p)) << p << "\n" << doc.plainText();
    }
    for (const auto& p : c.absent)
        EXPECT_FALSE(mentions(doc, p)) << p;
}

// Expected sentences for each condition in both languages; whole-paragraph checks compare them
// character for character.
const std::string dectNoneEn = "DECT is not in use, and will therefore not use any resources.";
const std::string dectNoneFr = "Le DECT n'est pas utilisé, et donc n'utilise aucune ressource.";
const std::string dectAllEn = "All DECT handsets can communicate simultaneously.";
const std::string dectAllFr = "Tous les postes DECT peuvent communiquer simultanément.";
const std::string dectEightEn = "All DECT handsets can communicate with each other. However, of these, only 8 can "
                                "simultaneously connect to non-DECT resources.";
const std::string dectEightFr = "Tous les postes DECT peuvent communiquer les uns avec les autres. Cependant, seuls 8 "
                                "postes DECT peuvent communiquer simultanément avec des ressources non DECT.";
// Below the DSP boundary both "ok" sentences appear; from 96 upward both "short" sentences replace
// them.
const std::string dspOkEn =
    "All the Dexa-dependant applications you selected can operate simultaneously on the Dexas installed.";
const std::string dspOk2En = "With the current Dexas, you can perform all applications simultaneously.";
const std::string dspOkFr = "Toutes les applications ayant besoin de ressources Dexa et que vous avez sélectionné "
                            "peuvent fonctionner simultanément sur les Dexa installés.";
const std::string dspOk2Fr = "Avec le nombre actuel de Dexa vous pouvez faire fonctionner toutes les applications "
                             "simultanément.";
const std::string dspShortEn = "There is not enough DSP power, with the Dexas specified, to perform all Dexa-dependant "
                               "applications simultaneously. This may not be a serious issue as, generally speaking, "
                               "not all system applications will be in use at the same time anyway.";
const std::string dspShort2En =
    "With the current Dexas, you can perform 96% of the max applications (IP Clients & Trunks, VM, ACD, FAX & ISDN "
    "channels) simultaneously. If possible, try upgrading the Dexas to increase simultaneous activites. Or, use less "
    "processor-intensive codecs.";
const std::string dspShortFr = "Il n'y a pas assez de puissance DSP avec les Dexas specifiées pour faire fonctionner "
                               "toutes les applications dépendant des Dexas simultanément. Celà peut ne pas être "
                               "gênant car en général toutes les applications ne fonctionnent pas en même temps.";
const std::string dspShort2Fr = "Avec les Dexas en cours, vous pouvez faire fonctionner 96% des applications "
                                "(messagerie vocale, l'ACD, le Fax, le WAN RNIS, les clients IP et les trunks IP).";
// Channel-bus sentences; the cases put the boundary between 62 and 63 application channels.
const std::string busOkEn = "As the system you specified will require less than 62 channels, there will be no "
                            "IP-to-TDM blocking on this system.";
const std::string busOkFr = "Comme le système spécifié a besoin de moins de 62 canaux, il n'y aura pas de blocage IP "
                            "vers canaux voix sur ce système.";
const std::string busFullEn = "As the system you specified could potentially require more than 62 channels, in the "
                              "unlikely event that all apps, IP sets, etc, are in use simultaneously.";
const std::string busFullFr = "Avec le système spécifié, vois pouvez potentiellement avoir besoin de plus de 62 "
                              "canaux, dans l'éventualité peu probable que toutes les applications, postes IP soient "
                              "en fonctionnnement en même temps.";
// The FEM sentence appears only when femInUse is set; otherwise no text may mention "FEM" at all.
const std::string femEn = "This does not include any items connected to the FEM (Selkie Fibre Expansion Module)";
const std::string femFr = "Cela n'inclus pas les modules Selkie connectés au FEM.";

// Application channels adding up to n. The report only reads the lists (the
// input limits keep a real configuration at 48 at most), so any split will do.
auto apps(int n)
{
    return [n](SummaryFigures& f) {
        // Worked example: apps(62) gives ivr 24, vm min(38, 16) = 16 and isdnWan 62 - 24 - 16 =
        // 22, the split the apps62 sentence lists; apps(63) puts the extra channel into isdnWan,
        // giving 23.
        f.ivr = std::min(n, 24);
        f.vm = std::min(n - f.ivr, 16);
        f.isdnWan = n - f.ivr - f.vm;
    };
}
// Sets only the raw utilisation figure; the percentage printed is derived from it as the
// SummaryCapacity test checks.
auto utilisation(int u)
{
    return [u](SummaryFigures& f) { f.utilisation = u; };
}

// Short names keep the case table readable.
constexpr Language EN = Language::English;
constexpr Language FR = Language::French;

// Each condition is tested on both sides of its boundary: DECT at 0, 8 and 9 sets, DSP usage at 95
// (no percentage shown) and 96 (the 96% figure shown), application channels at 62 and 63, and
// utilisation at 0, 155, 250 and 251, where 155 shows 61%, 250 shows 99% and 251 reaches 100%. The
// last argument turns each case's name field into the gtest test name suffix.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, SummaryConditions,
    ::testing::Values(
        ConditionCase{"dect0_en", [](auto& f) { f.dectSets = "0"; }, EN, {dectNoneEn}, {dectAllEn, "only 8"}},
        ConditionCase{"dect8_en", [](auto& f) { f.dectSets = "8"; }, EN, {dectAllEn}, {dectNoneEn, "only 8"}},
        ConditionCase{"dect9_en", [](auto& f) { f.dectSets = "9"; }, EN, {dectEightEn}, {dectNoneEn, dectAllEn}},
        ConditionCase{"dect0_fr", [](auto& f) { f.dectSets = "0"; }, FR, {dectNoneFr}, {dectAllFr, "seuls 8"}},
        ConditionCase{"dect8_fr", [](auto& f) { f.dectSets = "8"; }, FR, {dectAllFr}, {dectNoneFr, "seuls 8"}},
        ConditionCase{"dect9_fr", [](auto& f) { f.dectSets = "9"; }, FR, {dectEightFr}, {dectNoneFr, dectAllFr}},
        ConditionCase{"dsp95_en", [](auto& f) { f.dspUsage = 95; }, EN, {dspOkEn, dspOk2En}, {"not enough DSP", "95%"}},
        ConditionCase{"dsp96_en", [](auto& f) { f.dspUsage = 96; }, EN, {dspShortEn, dspShort2En}, {dspOkEn, dspOk2En}},
        ConditionCase{"dsp95_fr", [](auto& f) { f.dspUsage = 95; }, FR, {dspOkFr, dspOk2Fr}, {"pas assez", "95%"}},
        ConditionCase{"dsp96_fr", [](auto& f) { f.dspUsage = 96; }, FR, {dspShortFr, dspShort2Fr}, {dspOkFr, dspOk2Fr}},
        ConditionCase{"apps62_en", apps(62), EN,
                      {busOkEn, "You have specified 62 channels for applications.   (16 VM, 0 ACD, 0 FAX, 24 IVR, 22 WAN)."},
                      {"could potentially"}},
        ConditionCase{"apps63_en", apps(63), EN, {busFullEn, "~You have specified 63 channels"}, {"will require less"}},
        ConditionCase{"apps62_fr", apps(62), FR,
                      {busOkFr,
                       "Vous avez demandé 62 canaux pour les applications.   (16 Messagerie Vocale, 0 Centre d'Appels, "
                       "0 FAX, 24 IVR, 22 RNIS WAN)."},
                      {"potentiellement"}},
        ConditionCase{"apps63_fr", apps(63), FR, {busFullFr, "~Vous avez demandé 63 canaux"}, {"moins de 62 canaux, il"}},
        ConditionCase{"util155_en", utilisation(155), EN,
                      {"This system will be at 61% of its maximum capacity. It is recommended not to initially exceed "
                       "70% of maximum capacity, to leave room for future growth."},
                      {}},
        ConditionCase{"util251_en", utilisation(251), EN, {"~will be at 100% of its"}, {}},
        ConditionCase{"util0_en", utilisation(0), EN, {"~will be at 0% of its"}, {}},
        ConditionCase{"util155_fr", utilisation(155), FR,
                      {"Le système est à 61% de sa capacité maximum. Il est recommandé de ne pas dépasser 70% de la "
                       "capacité maximum lors du dimensionnement initial, afin de laisser de la place pour des "
                       "extensions futures."},
                      {}},
        ConditionCase{"util250_fr", utilisation(250), FR, {"~Le système est à 99% de sa"}, {}},
        ConditionCase{"loops_en",
                      [](auto& f) {
                          // Two PRI loops and three BRI loops must read as 60 PRI and 6 BRI; the
                          // breakdown adds up to 75, so the printed total of 66 comes from
                          // totalLines as set, not from the parts.
                          f.priLoops = 2, f.briLoops = 3, f.totalLines = 66;
                          // Trunk counts are strings in the figures, unlike the loop counts.
                          f.analogTrunks = "4", f.ipTrunks = "5";
                      },
                      EN, {"There are a total of 66 lines (trunks).    (60 PRI, 6 BRI, 4 Analogue, 5 IP Trunks)."}, {}},
        ConditionCase{"loops_fr",
                      [](auto& f) {
                          // Same figures as the English case, so the French breakdown must name
                          // PRI as T2 and BRI as T0 with the same numbers.
                          f.priLoops = 2, f.briLoops = 3, f.totalLines = 66;
                          f.analogTrunks = "4", f.ipTrunks = "5";
                      },
                      FR, {"Il y a un total de 66 lignes (lignes réseau).    (60 T2, 6 T0, 4 analogique, 5 liens IP)."},
                      {}},
        ConditionCase{"ip10_g729_en",
                      [](auto& f) { f.ipSets = "10", f.clientCodec = 1, f.ipTrunks = "0"; }, EN,
                      {"Based on the codecs you selected, if all possible clients are used simultaneously, the "
                       "bandwidth used by the IP Clients will be between 260 kbps and 830 kbps, depending on the "
                       "various parameters used. An Ethernet link is assumed.",
                       "Based on the codecs you selected, if all possible trunks are used simultaneously, the "
                       "bandwidth used by the IP Trunks will be between 0 kbps and 0 kbps, depending on the various "
                       "parameters used. A WAN link is assumed."},
                      {}},
        ConditionCase{"ip10_g729_fr",
                      [](auto& f) { f.ipSets = "10", f.clientCodec = 1, f.ipTrunks = "0"; }, FR,
                      {"~utilisée par les clients IP sera entre 260 kbps et 830 kbps, selon",
                       "~utilisée par les liens IP sera entre 0 kbps et 0 kbps, selon"},
                      {}},
        ConditionCase{"fem_on_en", [](auto& f) { f.femInUse = true; }, EN, {femEn}, {}},
        ConditionCase{"fem_off_en", [](auto& f) { f.femInUse = false; }, EN, {}, {"FEM"}},
        ConditionCase{"fem_on_fr", [](auto& f) { f.femInUse = true; }, FR, {femFr}, {}},
        ConditionCase{"fem_off_fr", [](auto& f) { f.femInUse = false; }, FR, {}, {"FEM"}},
        ConditionCase{"wan_index_en", [](auto& f) { f.isdnWan = 3; }, EN,
                      {"You have specified 3 channels for applications.   (0 VM, 0 ACD, 0 FAX, 0 IVR, 3 WAN)."},
                      {"192 kbps"}},
        ConditionCase{"wan_index_fr", [](auto& f) { f.isdnWan = 3; }, FR,
                      {"Vous avez demandé 3 canaux pour les applications.   (0 Messagerie Vocale, 0 Centre d'Appels, 0 "
                       "FAX, 0 IVR, 3 RNIS WAN)."},
                      {"192 kbps"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Expected low and high bandwidth, in the kbps the report prints, for clients and for trunks given
// a codec index and a count.
struct BandwidthCase {
    int codec;
    long long count;
    Bandwidth clients, trunks;
};

TEST(SummaryBandwidth, RowsByCodecAndOtherIndexesTakeTheLastRow)
{
    // Rows are per unit and scale with the count: codec 1 gives 26 to 83 per client, so 10 clients
    // give 260 to 830, the range the ip10_g729 case prints. Codec 3 and -1 both fall on the codec
    // 2 row (3 with count 2 doubles it to 42 to 48), and a count of 0 gives zero.
    const BandwidthCase cases[] = {
        {0, 1, {82, 233}, {75, 206}}, {1, 1, {26, 83}, {20, 94}},  {2, 1, {21, 24}, {17, 39}},
        {3, 2, {42, 48}, {34, 78}},   {-1, 1, {21, 24}, {17, 39}}, {1, 10, {260, 830}, {200, 940}},
        {0, 0, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        // Both functions take the same arguments, so one case checks clients and trunks together.
        const Bandwidth cb = clientBandwidth(c.codec, c.count), tb = trunkBandwidth(c.codec, c.count);
        // The codec index is streamed into each failure message to tell the cases apart.
        EXPECT_EQ(cb.low, c.clients.low) << c.codec;
        EXPECT_EQ(cb.high, c.clients.high) << c.codec;
        EXPECT_EQ(tb.low, c.trunks.low) << c.codec;
        EXPECT_EQ(tb.high, c.trunks.high) << c.codec;
    }
}

TEST(SummaryCapacity, DividesBy251AndDropsTheFraction)
{
    // The result is the percentage of 251 with the fraction dropped: 2 gives 0 (0.79), 3 gives 1
    // (1.19), 155 gives 61 (61.75), 250 gives 99 and 251 gives exactly 100.
    const std::pair<int, int> cases[] = {{0, 0}, {2, 0}, {3, 1}, {155, 61}, {250, 99}, {251, 100}};
    for (auto [u, p] : cases)
        EXPECT_EQ(capacityPercent(u), p) << u;
}

// The whole document for one configuration, with its styles, against the
// expected text beside this test ("BU|" bold and underlined, "B |" bold,
// "  |" plain).
std::string dump(const RichText& doc)
{
    // One line per paragraph, so a change in paragraph count, style or text shows up as a line
    // difference against the expected file.
    std::ostringstream o;
    for (const auto& p : doc.paragraphs())
        o << (p.style.bold ? 'B' : ' ') << (p.style.underline ? 'U' : ' ') << '|' << p.text << '\n';
    return o.str();
}

// Replays action lines into a fresh calculator so the report is built from real derived state
// rather than hand-set figures.
struct Model {
    RecordingDialogPort dialogs;
    // dialogs is declared first, so it is constructed before the calculator that takes it and
    // destroyed after it.
    ResourceCalculator model{dialogs};
    // Every model gets EuropeClick before any action is replayed.
    Model() { model.EuropeClick(); }
    void run(std::initializer_list<std::string> lines)
    {
        // An ASSERT inside this helper returns only from run; the calling test goes on with a
        // partly replayed model.
        for (const auto& l : lines)
            ASSERT_TRUE(runAction(model, l)) << l;
    }
};

TEST(SummaryDocument, WholeReportInBothLanguagesMatchesTheExpectedText)
{
    // Each language gets its own fresh model, so the French run inherits nothing from the English
    // one.
    for (const char* lang : {"en", "fr"}) {
        Model m;
        // The language is chosen by replaying "lang" first; the report is then built in the
        // model's own language.
        m.run({std::string("lang ") + lang, "Dig_Sets=16", "IP_Sets=10", "DECT_Sets=9", "PRI_Loops=2", "BRI_Loops=3",
               "IP_Trunks=4", "FEM_Combo=1", "VM_Chans=4", "ACD_Chans=2", "FAX_Chans=1", "IVR_Chans=3",
               "ISDN_WAN_Chans=3", "Client_Codec=1", "Trunk_Codec=0", "Dexas_Box=1"});
        // The replay must not have raised any dialog.
        EXPECT_EQ(m.dialogs.texts(), std::vector<std::string>{});
        // Expected texts sit in the test data directory as summary_en.expected.txt and
        // summary_fr.expected.txt.
        const std::string expected =
            test::readFile(std::string(OKV_TEST_DATA_DIR) + "/summary_" + lang + ".expected.txt");
        // An empty expected text fails here, before the comparison.
        ASSERT_FALSE(expected.empty()) << lang;
        // Through dump, the comparison covers bold and underline flags as well as text.
        EXPECT_EQ(dump(buildSummary(m.model, m.model.language())), expected) << lang;
    }
}

TEST(SummaryDocument, FiguresComeFromTheMainWindowAsShown)
{
    Model m;
    // Uses a different trunk codec and Dexa choice from the whole-document test, so trunk codec 2
    // and two Dexa boxes are checked here.
    m.run({"Dig_Sets=16", "IP_Sets=10", "DECT_Sets=9", "PRI_Loops=2", "BRI_Loops=3", "FEM_Combo=1",
           "ISDN_WAN_Chans=3", "Client_Codec=1", "Trunk_Codec=2", "Dexas_Box=2"});
    // Each check below ties a figure to the main-window input or derived value it must come from.
    const SummaryFigures f = summaryFigures(m.model);
    const auto& c = m.model.config.derived();
    EXPECT_EQ(f.totalSets, c.Total_Sets);
    EXPECT_EQ(m.dialogs.texts(), std::vector<std::string>{});
    // 35 is the 16 digital, 10 IP and 9 DECT sets.
    EXPECT_EQ(f.totalSets, 35);
    EXPECT_EQ(f.digitalSets, "16");
    EXPECT_EQ(f.ipSets, "10");
    EXPECT_EQ(f.dectSets, "9");
    EXPECT_EQ(f.totalLines, 66);
    EXPECT_EQ(f.priLoops, 2);
    EXPECT_EQ(f.briLoops, 3);
    EXPECT_TRUE(f.femInUse);
    EXPECT_EQ(f.isdnWan, 3);
    EXPECT_EQ(f.trunkCodec, 2);
    EXPECT_EQ(f.dexas, 2);
    // Bar values are compared with the model's own derived values, not fixed numbers, so only the
    // link between them is tested.
    EXPECT_EQ(f.dspUsage, c.DSP_Usage_Bar.value());
    EXPECT_EQ(f.utilisation, c.Sys_Ut_Bar.value());
    const RichText doc = buildSummary(m.model, Language::English);
    EXPECT_TRUE(hasParagraph(doc, "4 x Dexa3 are installed in the system."));
    // Client codec 1 and trunk codec 2 must be named G.729 and G.723 in the report.
    EXPECT_TRUE(hasParagraph(doc, "You have specified G.729 for the IP Clients and G.723 for the IP Trunks."));
}

TEST(SummaryDocument, FollowsTheLanguageOfTheMomentAndIsTheSameWhenBuiltTwice)
{
    Model m;
    m.run({"Dig_Sets=8"});
    const RichText en = buildSummary(m.model, m.model.language());
    // Building twice from one state must give identical documents, so building neither changes the
    // model nor keeps state between builds.
    EXPECT_EQ(dump(buildSummary(m.model, m.model.language())), dump(en));
    // The language changes after the English build, so the French document must follow the model's
    // new language.
    m.run({"lang fr"});
    const RichText fr = buildSummary(m.model, m.model.language());
    // Ensures paragraph 1 exists before it is read.
    ASSERT_GE(fr.paragraphs().size(), 2u);
    EXPECT_EQ(en.paragraphs()[1].text, "SYSTEM SUMMARY");
    EXPECT_EQ(fr.paragraphs()[1].text, "GENERALITES SYSTEME");
    // Equal paragraph counts mean the two languages line up paragraph for paragraph.
    EXPECT_EQ(fr.paragraphs().size(), en.paragraphs().size());
}

TEST(SummarySaveName, RtfIsAddedOnlyWhenTheNameHasNoExtension)
{
    // Only a name without extension gets ".rtf"; any existing extension is kept, and a dot in a
    // directory name does not count as one.
    EXPECT_EQ(withRtfExtension("/tmp/report"), "/tmp/report.rtf");
    EXPECT_EQ(withRtfExtension("/tmp/report.rtf"), "/tmp/report.rtf");
    EXPECT_EQ(withRtfExtension("/tmp/report.txt"), "/tmp/report.txt");
    EXPECT_EQ(withRtfExtension("/tmp.d/report"), "/tmp.d/report.rtf");
}

} // namespace
} // namespace okv
