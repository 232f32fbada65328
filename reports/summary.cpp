/*
 * Builds the bilingual system summary. summaryFigures copies the counts, codecs and bar values it
 * needs out of the model's configuration. buildSummary turns those figures into a document of six
 * headed sections, using capacityPercent for the sizing percentage and the per-codec bandwidth
 * table for the kbps ranges in the last section. withRtfExtension adds an .rtf extension to a path
 * that has none.
 */
#include "reports/summary.h"

#include "calculator/configuration.h"
#include "state/resource_calculator.h"

#include <algorithm>
#include <filesystem>

namespace okv {

namespace {

// Bandwidth per unit for one codec, in kbps as the summary text states: a low and a high bound for
// one IP client and for one IP trunk. clientBandwidth and trunkBandwidth multiply these bounds by
// the count.
struct BandwidthRow {
    int clientLow, clientHigh, trunkLow, trunkHigh;
};
// Indexed by the configuration's codec index. The same index gives the codec name through
// itemText, so the order of the rows must match the order of the codec choices.
constexpr BandwidthRow bandwidthRows[3] = {
    {82, 233, 75, 206}, // G.711
    {26, 83, 20, 94},   // G.729
    {21, 24, 17, 39},   // G.723
};
// Index 0 or 1 selects that row. Any other index, including a negative one, falls back to the last
// row, so the array is never read out of range.
const BandwidthRow& bandwidthRow(int codecIndex)
{
    return codecIndex == 0 || codecIndex == 1 ? bandwidthRows[codecIndex] : bandwidthRows[2];
}

std::string str(long long v) { return std::to_string(v); }

// Appends paragraphs, each in the style given with it (the style stays in
// force afterwards, as in the document).
class Writer {
public:
    // Holds the document by reference, so the paragraphs land in the caller's RichText; the
    // language picks which half of each Text is written.
    Writer(RichText& doc, Language l) : doc_(doc), l_(l) {}
    // A blank line is a paragraph of one space in the default style, which also ends any heading
    // style before the next paragraph.
    void blank() { plain(" "); }
    void plain(const std::string& text) { add({}, text); }
    void both(const Text& t) { plain(t.in(l_)); }
    // Headings and the title differ only in the second style flag.
    void heading(const Text& t) { add({true, false}, t.in(l_)); }
    void title(const Text& t) { add({true, true}, t.in(l_)); }
    bool english() const { return l_ == Language::English; }

private:
    // Setting the style before each append gives every paragraph the style it was written with,
    // whatever came before it.
    void add(CharStyle s, const std::string& text)
    {
        doc_.setStyle(s);
        doc_.append(text);
    }
    RichText& doc_;
    Language l_;
};

} // namespace

// Reads the configuration and its derived values once; buildSummary then works only from these
// figures and needs no model. PRI and BRI loops go through countOf, FEM use becomes yes or no, and
// the two bars give their current values.
SummaryFigures summaryFigures(const ResourceCalculator& model)
{
    const Configuration& c = model.config;
    SummaryFigures f;
    f.totalSets = c.derived().Total_Sets;
    f.digitalSets = c.Dig_Sets;
    f.ipSets = c.IP_Sets;
    f.dectSets = c.DECT_Sets;
    f.totalLines = c.derived().Total_Lines;
    f.priLoops = countOf(c.PRI_Loops);
    f.briLoops = countOf(c.BRI_Loops);
    f.analogTrunks = c.Analog_Trunks;
    f.ipTrunks = c.IP_Trunks;
    f.femInUse = c.FEM_Combo > 0;
    f.clientCodec = c.Client_Codec;
    f.trunkCodec = c.Trunk_Codec;
    f.vm = c.VM_Chans;
    f.acd = c.ACD_Chans;
    f.fax = c.FAX_Chans;
    f.ivr = c.IVR_Chans;
    f.isdnWan = c.ISDN_WAN_Chans;
    f.dexas = c.Dexas_Box;
    f.dspUsage = c.derived().DSP_Usage_Bar.value();
    f.utilisation = c.derived().Sys_Ut_Bar.value();
    return f;
}

// Integer division truncates: a utilisation of 125 gives 12500 / 251 = 49 percent.
int capacityPercent(int utilisation) { return utilisation * 100 / 251; }

// Scales both bounds by the count: for codec index 1 and 10 clients, 26 and 83 become 260 and 830
// kbps.
Bandwidth clientBandwidth(int codecIndex, long long count)
{
    const auto& r = bandwidthRow(codecIndex);
    return {r.clientLow * count, r.clientHigh * count};
}

// Works like clientBandwidth but uses the trunk columns: codec index 0 and 4 trunks give 300 to
// 824 kbps.
Bandwidth trunkBandwidth(int codecIndex, long long count)
{
    const auto& r = bandwidthRow(codecIndex);
    return {r.trunkLow * count, r.trunkHigh * count};
}

// Writes the sections in a fixed order, each a heading, its paragraphs and a blank line. Sentences
// that carry figures are spelled out once per language, since the figures fall at different places
// in each; fixed sentences go through both().
RichText buildSummary(const SummaryFigures& f, Language l)
{
    RichText doc;
    Writer w(doc, l);
    const bool en = w.english();

    w.blank();
    w.title({"SYSTEM SUMMARY", "GENERALITES SYSTEME"});
    w.blank();

    w.heading({"Stations and Lines:", "Postes et lignes:"});
    if (en)
        w.plain("The system you have specified will have " + str(f.totalSets) + " telsets.    (" + f.digitalSets +
                " Digital sets, " + f.ipSets + " IP Clients, " + f.dectSets + " DECT handsets)");
    else
        w.plain("Le système que vous avez configuré aura " + str(f.totalSets) + " postes téléphoniques.    (" +
                f.digitalSets + " numériques, " + f.ipSets + " clients IP, " + f.dectSets + " combinés DECT)");
    // Each PRI loop counts as 30 lines and each BRI loop as 2, so 2 PRI loops and 3 BRI loops
    // print as 60 PRI and 6 BRI.
    const std::string pri = str(f.priLoops * 30), bri = str(f.briLoops * 2);
    if (en)
        w.plain("There are a total of " + str(f.totalLines) + " lines (trunks).    (" + pri + " PRI, " + bri + " BRI, " +
                f.analogTrunks + " Analogue, " + f.ipTrunks + " IP Trunks).");
    else
        w.plain("Il y a un total de " + str(f.totalLines) + " lignes (lignes réseau).    (" + pri + " T2, " + bri +
                " T0, " + f.analogTrunks + " analogique, " + f.ipTrunks + " liens IP).");
    // Added only when a FEM combination is set, that is, when FEM_Combo is above zero.
    if (f.femInUse)
        w.both({"This does not include any items connected to the FEM (Selkie Fibre Expansion Module)",
                 "Cela n'inclus pas les modules Selkie connectés au FEM."});
    w.blank();

    w.heading({"DECT information:", "DECT:"});
    // There are three cases: no handsets, more than 8 handsets, and 1 to 8 handsets. The limit of
    // 8 matches the DECT-to-Plinth voice paths in the engineering rules.
    const long long dect = countOf(f.dectSets);
    if (dect == 0)
        w.both({"DECT is not in use, and will therefore not use any resources.",
                 "Le DECT n'est pas utilisé, et donc n'utilise aucune ressource."});
    else if (dect > 8)
        w.both({"All DECT handsets can communicate with each other. However, of these, only 8 can simultaneously "
                 "connect to non-DECT resources.",
                 "Tous les postes DECT peuvent communiquer les uns avec les autres. Cependant, seuls 8 postes DECT "
                 "peuvent communiquer simultanément avec des ressources non DECT."});
    else
        w.both({"All DECT handsets can communicate simultaneously.",
                 "Tous les postes DECT peuvent communiquer simultanément."});
    w.blank();

    w.heading({"Codecs and DSPs blocking:", "Codecs et blocage des Processeurs DSP:"});
    const std::string clientCodec = itemText(Input::Client_Codec, f.clientCodec);
    const std::string trunkCodec = itemText(Input::Trunk_Codec, f.trunkCodec);
    if (en)
        w.plain("You have specified " + clientCodec + " for the IP Clients and " + trunkCodec + " for the IP Trunks.");
    else
        w.plain("Vous avez demandé un codage " + clientCodec + " pour les clients IP et " + trunkCodec +
                " pour les lignes réseau IP.");
    // Only the application channels are summed. The total appears in the next sentence and decides
    // the voice-bus paragraph below.
    const int apps = f.vm + f.acd + f.fax + f.ivr + f.isdnWan;
    if (en)
        w.plain("You have specified " + str(apps) + " channels for applications.   (" + str(f.vm) + " VM, " +
                str(f.acd) + " ACD, " + str(f.fax) + " FAX, " + str(f.ivr) + " IVR, " + str(f.isdnWan) + " WAN).");
    else
        w.plain("Vous avez demandé " + str(apps) + " canaux pour les applications.   (" + str(f.vm) +
                " Messagerie Vocale, " + str(f.acd) + " Centre d'Appels, " + str(f.fax) + " FAX, " + str(f.ivr) +
                " IVR, " + str(f.isdnWan) + " RNIS WAN).");
    // The Dexa choice is printed as its item text, so the sentence reads from whatever name the
    // Dexas_Box input gives.
    const std::string dexas = itemText(Input::Dexas_Box, f.dexas);
    w.plain(dexas + (en ? " are installed in the system." : " sont installés dans le système."));
    // The test is strictly above 95: a DSP usage of exactly 95 still gets the sentences saying
    // that all applications fit.
    if (f.dspUsage > 95) {
        w.both({"There is not enough DSP power, with the Dexas specified, to perform all Dexa-dependant applications "
                 "simultaneously. This may not be a serious issue as, generally speaking, not all system "
                 "applications will be in use at the same time anyway.",
                 "Il n'y a pas assez de puissance DSP avec les Dexas specifiées pour faire fonctionner toutes les "
                 "applications dépendant des Dexas simultanément. Celà peut ne pas être gênant car en général "
                 "toutes les applications ne fonctionnent pas en même temps."});
        if (en)
            w.plain("With the current Dexas, you can perform " + str(f.dspUsage) +
                    "% of the max applications (IP Clients & Trunks, VM, ACD, FAX & ISDN channels) simultaneously. "
                    "If possible, try upgrading the Dexas to increase simultaneous activites. Or, use less "
                    "processor-intensive codecs.");
        else
            w.plain("Avec les Dexas en cours, vous pouvez faire fonctionner " + str(f.dspUsage) +
                    "% des applications (messagerie vocale, l'ACD, le Fax, le WAN RNIS, les clients IP et les "
                    "trunks IP).");
    } else {
        w.both({"All the Dexa-dependant applications you selected can operate simultaneously on the Dexas installed.",
                 "Toutes les applications ayant besoin de ressources Dexa et que vous avez sélectionné peuvent "
                 "fonctionner simultanément sur les Dexa installés."});
        w.both({"With the current Dexas, you can perform all applications simultaneously.",
                 "Avec le nombre actuel de Dexa vous pouvez faire fonctionner toutes les applications "
                 "simultanément."});
    }
    w.blank();

    w.heading({"Media channels and voice bus blocking:", "Canaux et capacités voix:"});
    w.both({"Regardless of the DSP resources, the maximum number of simultaneous voice paths between IP/apps and TDM "
             "is 62. This does not affect IP to IP calls, as they do not use media or voice bus channels.",
             "Quelle que soit la capacité en processeurs, le nombre maximum de voix simultanées entre des postes IP "
             "ou des applications et des canaux voix est de 62. Cette limitation ne concerne pas les appels IP vers "
             "IP, qui n'utilisent pas les canaux voix."});
    // 62 is the voice-bus limit stated just above. A total of 62 application channels still counts
    // as no blocking; 63 takes the other sentence.
    if (apps <= 62)
        w.both({"As the system you specified will require less than 62 channels, there will be no IP-to-TDM blocking "
                 "on this system.",
                 "Comme le système spécifié a besoin de moins de 62 canaux, il n'y aura pas de blocage IP vers canaux "
                 "voix sur ce système."});
    else
        w.both({"As the system you specified could potentially require more than 62 channels, in the unlikely event "
                 "that all apps, IP sets, etc, are in use simultaneously.",
                 "Avec le système spécifié, vois pouvez potentiellement avoir besoin de plus de 62 canaux, dans "
                 "l'éventualité peu probable que toutes les applications, postes IP soient en fonctionnnement en "
                 "même temps."});
    w.blank();

    w.heading({"Overall Sizing:", "Dimensionnement global:"});
    // The utilisation bar value becomes a percentage; for example, 176 gives 70.
    const std::string p = str(capacityPercent(f.utilisation));
    if (en)
        w.plain("This system will be at " + p + "% of its maximum capacity. It is recommended not to initially exceed "
                "70% of maximum capacity, to leave room for future growth.");
    else
        w.plain("Le système est à " + p + "% de sa capacité maximum. Il est recommandé de ne pas dépasser 70% de la "
                "capacité maximum lors du dimensionnement initial, afin de laisser de la place pour des extensions "
                "futures.");
    w.blank();

    w.heading({"VoIP Bandwidth:", "Bande passante Voix sur IP:"});
    // The two bandwidth paragraphs differ only in what they count and the link.
    const auto bandwidth = [&](const Bandwidth& b, const Text& who, const Text& users, const Text& link) {
        if (en)
            w.plain("Based on the codecs you selected, if all possible " + who.in(l) +
                    " are used simultaneously, the bandwidth used by the " + users.in(l) + " will be between " +
                    str(b.low) + " kbps and " + str(b.high) + " kbps, depending on the various parameters used. " +
                    link.in(l) + " link is assumed.");
        else
            w.plain("Etant donné les Codecs que vous avez sélectionné, si tous les " + who.in(l) +
                    " sont utilisés simultanément, la bande passante utilisée par les " + users.in(l) + " sera entre " +
                    str(b.low) + " kbps et " + str(b.high) +
                    " kbps, selon le choix des différents paramètres possibles. On suppose que l'on utilise un " +
                    link.in(l) + ".");
        w.blank();
    };
    // (The French trunk sentence, as written, also speaks of "clients IP".)
    bandwidth(clientBandwidth(f.clientCodec, countOf(f.ipSets)), {"clients", "clients IP"}, {"IP Clients", "clients IP"},
              {"An Ethernet", "lien Ethernet"});
    // Trunks take the trunk codec and the IP trunk count, just as clients take the client codec
    // and the IP set count.
    bandwidth(trunkBandwidth(f.trunkCodec, countOf(f.ipTrunks)), {"trunks", "clients IP"}, {"IP Trunks", "liens IP"},
              {"A WAN", "lien réseau WAN"});
    w.both({"Variables will be things like silence suppression, payload, full/half duplex on the link, etc.",
             "Les paramètres pouvant faire varier la bande passante sont des fonctionnalités de suppression des "
             "silences, le type de charge utile, full/half duplex sur le lien etc."});
    w.both({"Please refer to the IP Telephony Engineering Guide in the OKV documentation for details. ",
             "Merci de vous référer au IP Telephony Engineering Guide dans la documentation OKV pour plus de "
             "détails."});
    w.blank();
    return doc;
}

// Adds .rtf only to a path that has a file name and no extension: "report" becomes "report.rtf",
// while "report.txt", an empty path and "dir/" (which has no file name) come back unchanged.
std::string withRtfExtension(const std::string& path)
{
    const std::filesystem::path p(path);
    if (path.empty() || p.has_extension() || p.filename().empty())
        return path;
    return path + ".rtf";
}

} // namespace okv
