/*
 * Holds the engineering rules as one fixed table of rows, each row carrying its kind and its
 * English and French wording. buildRules walks the table from start to end and turns it into a
 * document in the chosen language. The table order is the document order: blank rows separate the
 * sections, each section opens with a heading row, and plain rows indented by three spaces form
 * sub-lists under the line before them. Nothing is computed here; every figure is written out in
 * both languages.
 */
#include "reports/rules_text.h"

namespace okv {

namespace {

// Blank rows become empty separator paragraphs, Heading rows are set bold, and Plain rows are set
// in normal weight. buildRules chooses both the weight and the append call from this kind.
enum class Kind { Blank, Heading, Plain };

// One paragraph of the rules. Because the table is constexpr, Text must be constructible in a
// constant expression.
struct Row {
    Kind kind;
    // English first, then French, picked by Text::in. Blank rows leave it empty, and buildRules
    // never reads it for them.
    Text text;
};

// The two wordings of a row must be changed together. Several figures depend on each other: 64 and
// 96 are 2 and 3 times the 32 channels of a Strand, and 59 and 90 are those totals minus the 5
// overhead channels. Changing one of them means changing the sentences that follow it. The
// Dexa-III list follows a blank row with no heading of its own, so it stays within the Dexas
// section. The two blank rows at the end close the document.
constexpr Row rows[] = {
    {Kind::Blank, {}},
    {Kind::Heading,
     {"Strand Split & Signaling, Media and Voice-Bus Channels:",
      "Partage Strand & signalisation, canaux media et bus voix:"}},
    {Kind::Plain,
     {"Each Strand has 32 channels. A 6/2 split gives 64 channels to the server. A 5/3 split gives 96 channels to the "
      "server.",
      "Chaque Strand a 32 canaux. Un partage 6/2 fournit 64 canaux au PC. Un partage 5/3 fournit 96 canaux."}},
    {Kind::Plain,
     {"There are always 5 channels reserved for overhead.", "Il y a toutjours 5 canaux réservés pour le dépassement."}},
    {Kind::Plain,
     {"This leaves 59 channels available on a 6/2 split, or 90 channels available on a 5/3 split.",
      "Celà laisse 59 canaux disponibles dans un partage 6/2 et 90 dans un partage 5/3."}},
    {Kind::Plain,
     {"There are 62 voice bus channels between IP and TDM.", "Il y a 62 canaux sur le bus voix entre IP et TDM."}},
    {Kind::Blank, {}},
    {Kind::Heading, {"Application Channels:", "Accès simultané aux applications:"}},
    {Kind::Plain,
     {"Turning on ISDN WAN reserves 27 signaling & media channels. Despite this, maximum ISDN WAN channels is 16.",
      "WAN RNIS a besoin de 27 canaux. Malgré celà, le maximum de canaux WAN RNIS est 16."}},
    {Kind::Plain,
     {"For each ISDN WAN channel currently in use, a voice-bus channel is in use.",
      "Pour chaque canal WAN RNIS en utilisation, un canal du bus oix est utilisé."}},
    {Kind::Plain,
     {"DECT requires 1 media channel for OA&M, but no sinaling channels.",
      "Le DECT a besoin de 1 canal media pour la gestion (OA&M), mais pas besoin de canaux de signalisation."}},
    {Kind::Plain,
     {"If WAN is running, DECT can share its Strand and will therefore not require an extra media channel.",
      "Si le WAN fonctionne, le DECT peut partager ces Strand et n'aura dons pas besoin d'un canal media "
      "supplémentaire."}},
    {Kind::Plain,
     {"Voice mail, ACD, FAX and IVR reserve their own signaling and media paths, which VoIP cannot use. Each active "
      "voice mail, ACD, FAX or IVR session uses a voice-bus channel.",
      "La messagerie vocale, l'ACD et le fax réservent leurs propres canaux de signalisation et media, que la VoIP "
      "ne peut pas utiliser, et chaque session active de l'une de ces applications utilise un canal du bus voix."}},
    {Kind::Plain,
     {"The combined maximum for VM, ACD and FAX is 16 channels. The IVR maximum is 24 channels; the IVR engine does "
      "not share channels dynamically with the VM-ACD-FAX engine. The combined maximum for VM, ACD, FAX and IVR is "
      "32 channels.",
      "Le maximum combiné pour la messagerie vocale, l'ACD et le fax est de 16 canaux. Le maximum du SVI est de 24 "
      "canaux; le moteur SVI ne partage pas ses canaux dynamiquement avec le moteur messagerie vocale-ACD-fax. Le "
      "maximum combiné pour la messagerie vocale, l'ACD, le fax et le SVI est de 32 canaux."}},
    {Kind::Blank, {}},
    {Kind::Heading, {"IP Telephony:", "Téléphonie sur IP:"}},
    {Kind::Plain,
     {"Each IP client needs a signaling channel. It needs a media channel and a voice-bus channel only when it talks "
      "to a TDM set or uses a PSTN trunk; calls from one IP client to another need no media path and no voice-bus "
      "channel.",
      "Chaque client IP a besoin d'un canal de signalisation, mais n'a besoin d'un canal media et d'un canal du bus "
      "voix que lorsqu'il communique avec un poste TDM ou utilise une ligne réseau RTC; les appels d'un client IP "
      "vers un autre client IP n'utilisent ni canal media ni canal du bus voix."}},
    {Kind::Plain,
     {"All IP trunks together need only 1 signaling channel. An IP trunk needs a media path only when it is used by "
      "a TDM set or by a non-IP trunk; calls between an IP client and an IP trunk need no media path.",
      "L'ensemble des lignes réseau IP n'a besoin que de 1 canal de signalisation, et une ligne réseau IP n'a besoin "
      "d'un canal media que lorsqu'elle est utilisée par un poste TDM ou par une ligne réseau non IP; les appels "
      "entre un client IP et une ligne réseau IP n'utilisent pas de canal media."}},
    {Kind::Plain,
     {"When more than 62 IP clients want to talk at once, at most 62 of them can reach the Plinth card and the TDM "
      "sets and trunks at the same time, provided those channels are not taken by other applications.",
      "Lorsque plus de 62 clients IP veulent communiquer en même temps, au maximum 62 d'entre eux peuvent accéder "
      "simultanément à la carte Plinth et aux postes et lignes réseau TDM, à condition que ces canaux ne soient pas "
      "pris par d'autres applications."}},
    {Kind::Plain,
     {"This is due to the 62 channel limit on the voice-bus. The other IP sets can still speak to each other, or use "
      "IP-Trunks.",
      "Ceci est dû à la limite de 62 canaux sur le bus voix. Les autres postes IP devront communiquer entre eux ou "
      "utiliser des lignes réseau IP."}},
    {Kind::Blank, {}},
    {Kind::Heading, {"DECT:", "DECT:"}},
    {Kind::Plain, {"Maximum 1 DECT module per system.", "Maximum 1 module DECT par système."}},
    {Kind::Plain, {"   Max 8 Base Stations per DECT module.", "   Max 8 bornes par module DECT."}},
    {Kind::Plain, {"   Max 4 simultaneous calls per base station.", "   Max 4 appels simultanés par borne."}},
    {Kind::Plain, {"   Max 32 handsets.", "   Max 32 postes."}},
    {Kind::Plain,
     {"   All 32 handsets can talk to each other, but maximum 8 simultaneous voice paths between DECT module and "
      "Plinth.",
      "   Tous les 32 postes peuvent communiquer entre eux, avec un maximum de 8 canaux voix simultanés entre le "
      "module DECT et la carte Plinth."}},
    {Kind::Blank, {}},
    {Kind::Heading, {"Dexas/DSPs:", "Dexas/DSPs:"}},
    {Kind::Plain, {"Each Dexa-I can handle:", "Chaque Dexa-I peut supporter:"}},
    {Kind::Plain, {"   8 WAN channels, or", "   8 accès WAN, ou"}},
    {Kind::Plain, {"   8 VM/ACD/IVR channels, or", "   8 accès Messagerie Vocale/ACD/SVI, ou"}},
    {Kind::Plain, {"   1 FAX channel, or", "   1 accès FAX, ou"}},
    {Kind::Plain, {"   8 G.711 calls, or", "   8 appels G.711, ou"}},
    {Kind::Plain, {"   3 G.729 calls, or", "   3 appels G.729, ou"}},
    {Kind::Plain, {"   2 G.723.1 calls", "   2 appels G.723.1"}},
    {Kind::Blank, {}},
    {Kind::Plain, {"Each Dexa-III can handle:", "Chaque Dexa-III peut supporter:"}},
    {Kind::Plain, {"   32 WAN channels, or", "   32 accès WAN, ou"}},
    {Kind::Plain, {"   32 VM/ACD/IVR channels, or", "   32 accès Messagerie Vocale/ACD/SVI, ou"}},
    {Kind::Plain,
     {"   2 FAX channel (& simultaneous with 16 G.711), or", "    2 accès FAX (& simultanément avec 16 G.711), ou"}},
    {Kind::Plain, {"   32 G.711, or", "   32 appels G.711, ou"}},
    {Kind::Plain, {"   12 G.729, or", "   12 appels G.729, ou"}},
    {Kind::Plain, {"   8 G.723.1", "    8 appels G.723.1"}},
    {Kind::Blank, {}},
    {Kind::Blank, {}},
};

} // namespace

// Builds a fresh document on every call, so a change of language shows on the next build.
RichText buildRules(Language l)
{
    RichText doc;
    // setBold is called for every row, blank rows included. Each row's weight therefore follows
    // from its own kind alone, and a heading's bold never carries into the text after it.
    for (const Row& r : rows) {
        // The style is set only where it changes, and stays in force.
        doc.setBold(r.kind == Kind::Heading);
        // Blank rows go through appendBlank rather than append, so their empty Text is never
        // looked up.
        if (r.kind == Kind::Blank)
            doc.appendBlank();
        else
            doc.append(r.text.in(l));
    }
    // Returned by value; RulesWindow::rebuild passes it straight to showDocument, which keeps it.
    return doc;
}

} // namespace okv
