/*
 * Holds the bilingual help texts for each help window and turns them into lines of text. Each help
 * kind has a function-local static list of sections, each section an optional heading and its
 * paragraphs, every text being a Text pair chosen by in(l). sections maps a HelpKind to its list,
 * buildHelp flattens that list into lines for one language, and helpLayout returns the kind's
 * window layout from a table indexed by the same kind.
 */
#include "reports/help_texts.h"

#include <initializer_list>


namespace okv {

namespace {

// A section: a heading (empty for the introduction and for texts without
// headings) and its paragraphs.
struct Section {
    // A section whose English heading is empty has no heading in any language, because buildHelp
    // tests only the en member.
    Text heading;
    // Paragraphs follow the heading in the order given here, one output line each.
    std::vector<Text> paragraphs;
};

const std::vector<Section>& stationHelp()
{
    // Four sections: an untitled introduction and three headed sections, built once on the first
    // call and kept for the whole program, so the returned reference stays valid.
    static const std::vector<Section> s = {
        {{}, {{"Enter the number of each type of set to be used on the system.",
               "Entrez le nombre de postes de chaque type utilisés sur le système."}}},
        {{"Digital Sets:", "Postes numériques et analogiques:"},
         {{"The total of all devices on digital TCM loops, including all Kestrel sets, Selkie sets and ATAs (analog "
           "terminal adapters).",
           "Le nombre de ports de postes sur des liaisons numériques, y compris tous les postes Kestrel et les "
           "convertisseurs ATA pour les postes analogiques."},
          {"The maximum is 192. Other resources (trunks, application channels and so on) may reduce it.",
           "Le maximum est de 192, à condition que suffisamment de Strands soient disponibles; les autres ressources "
           "(lignes réseau, canaux d'applications, etc.) peuvent le réduire."}}},
        {{"IP Clients:", "Clients IP:"},
         {{"The total of all IP clients, including all Wren sets and all Finch soft-phones.",
           "Le nombre total de clients IP, y compris tous les postes Wren et Pipit et tous les softphones Finch."},
          {"The maximum is 90, but that uses up all resources and leaves nothing for other applications.",
           "Le maximum est de 90, mais cela utilise toutes les ressources et n'en laisse aucune pour les autres "
           "applications."}}},
        {{"DECT Sets:", "Postes DECT:"},
         {{"The maximum is 32. All 32 handsets can talk to each other at the same time, but only 8 of them can reach "
           "resources outside the DECT module at the same time.",
           "Le maximum est de 32. Les 32 postes peuvent communiquer entre eux en même temps, mais seuls 8 d'entre eux "
           "peuvent accéder simultanément à des ressources extérieures au module DECT."}}},
    };
    // Gives 13 lines in buildHelp: 2 for the introduction, 4 each for the two sections with two
    // paragraphs, 3 for the last.
    return s;
}

const std::vector<Section>& trunkHelp()
{
    // Six sections: the untitled introduction, then five headed sections with one or two
    // paragraphs each; built on the first call only.
    static const std::vector<Section> s = {
        {{}, {{"Enter the number of trunks to have on the system.", "Entrez le nombre de lignes réseau du système."}}},
        {{"PRI Loops:", "Liens T2:"},
         {{"The number of PRI loops connected to the OKV; the maximum is 3. Loops are converted into channels "
           "(lines): each Euro-PRI connection gives 30 channels.",
           "Le nombre de liens T2 connectés à l'OKV; le maximum est de 3. Les liens sont convertis en canaux "
           "(lignes): chaque accès Euro-T2 fournit 30 canaux."},
          {"The same field serves for DPNSS, Linkway, QSIG-PRI and DASS2 loops.",
           "Ce champ sert aussi pour les liens Linkway et QSIG-T2."}}},
        {{"BRI Loops:", "Liens T0:"},
         {{"The number of BRI loops connected to the OKV; the maximum is 36. Each Euro-BRI connection gives 2 "
           "channels.",
           "Le nombre de liens T0 connectés à l'OKV; le maximum est de 36. Chaque accès Euro-T0 fournit 2 canaux."},
          {"The same field serves for QSIG-BRI loops.", "Ce champ sert aussi pour les liens QSIG-T0."}}},
        {{"IP Trunks:", "Lignes réseau IP :"},
         {{"The number of IP trunks to enable; the maximum is 60. Their codec is chosen later, in the codec group.",
           "Le nombre de lignes réseau IP à activer; le maximum est de 60. Leur codec est choisi plus loin, dans le "
           "groupe des codecs."}}},
        {{"FEM:", "Module FEM:"},
         {{"The fibre expansion module is used only to connect Selkie expansion modules to an OKV, usually when a "
           "customer upgrades from Selkie to OKV. Only 1 FEM per OKV.",
           "Le module d'extension fibre (FEM) sert uniquement à raccorder des modules d'extension Selkie à un OKV, "
           "en général lorsqu'un client passe de Selkie à OKV. Un seul FEM par OKV."},
          {"Each fibre port used takes one Strand. The calculator does not count the sets and trunks on the Selkie "
           "modules behind the FEM, only the Strands they use.",
           "Chaque port fibre utilisé prend un Strand. Le calculateur ne compte pas les postes et les lignes réseau "
           "des modules Selkie raccordés au FEM, seulement les Strands qu'ils utilisent."}}},
        {{"Analogue Trunks:", "Lignes réseaux analogiques:"},
         {{"The number of analog trunks to use; the maximum is 64.",
           "Le nombre de lignes réseau analogiques à utiliser; le maximum est de 64."},
          {"The Cask8 module has very restricted availability: it is a North American loop-start module, approved "
           "in a limited number of countries.",
           "La disponibilité du module Cask8 est très restreinte: c'est un module nord-américain à ouverture de "
           "boucle (loop start), homologué dans un nombre limité de pays."}}},
    };
    // Gives 21 lines in buildHelp: 2 for the introduction, 3 for the single-paragraph section and
    // 4 for each of the other four.
    return s;
}

const std::vector<Section>& appHelp()
{
    // Six sections, but here the untitled introduction itself holds two paragraphs, followed by
    // five headed sections.
    static const std::vector<Section> s = {
        {{},
         {{"Enter the number of ports (channels) to reserve for applications. The system's own programming sets the "
           "minimum and maximum ports for FAX, the minimum reserved for the call centre, and the maximum for voice "
           "mail and call centre together.",
           "Entrez le nombre d'accès (canaux) à réserver pour les applications. La programmation du système fixe le "
           "minimum et le maximum d'accès FAX, le minimum réservé au centre d'appels et le maximum pour la "
           "messagerie vocale et le centre d'appels ensemble."},
          {"Voice mail, call centre and FAX together cannot exceed 16 ports. The IVR maximum is 24 ports, and "
           "VM-ACD-FAX and IVR together are at most 32 ports. ISDN WAN is at most 16 channels.",
           "La messagerie vocale, le centre d'appels et le FAX ensemble ne peuvent pas dépasser 16 accès. Le WAN "
           "RNIS est limité à 16 canaux."}}},
        {{"Voice Mail:", "Messagerie Vocale:"},
         {{"Channels of the Voxhaven voice mail. They are used while a caller hears a mailbox greeting, records a "
           "message or accesses a mailbox, and when a call is answered by the auto attendant or a custom "
           "call-routing tree. The maximum is 16.",
           "Canaux de la messagerie vocale Voxhaven. Ils sont utilisés lorsqu'un appelant écoute l'annonce d'une "
           "boîte vocale, dépose un message ou consulte une boîte vocale, et lorsqu'un appel est pris par le "
           "standard automatique ou par une arborescence d'acheminement personnalisée. Le maximum est de 16."},
          {"A typical system needs about 1 port per 10 users, but this varies widely with the business. A user who "
           "finds all ports busy hears an error message. The Voxhaven unified-messaging desktop client uses no "
           "voice ports.",
           "Un système type a besoin d'environ 1 accès pour 10 utilisateurs, mais ce chiffre varie beaucoup selon "
           "l'activité de l'entreprise. Un utilisateur qui trouve tous les accès occupés entend un message "
           "d'erreur. Le client de messagerie unifiée Voxhaven pour le poste de travail n'utilise aucun accès "
           "vocal."}}},
        {{"Call Centre:", "Centre d'Appels:"},
         {{"Channels used while a greeting is played to a queued caller. The maximum is 16.",
           "Canaux utilisés pendant la diffusion d'une annonce à un appelant en file d'attente. Le maximum est de "
           "16."},
          {"How often a queued caller hears a greeting drives port use: a 1-minute call-flow loop holding 15 "
           "seconds of greetings keeps a port busy 25% of the time per caller, so 4 callers fill a port. Longer gaps "
           "between greetings use ports better. Too few ports only make callers wait longer for a greeting.",
           "L'utilisation des accès dépend de la fréquence des annonces: une boucle de traitement d'appel d'1 minute "
           "contenant 15 secondes d'annonces occupe un accès 25% du temps par appelant, donc 4 appelants occupent "
           "un accès. Des intervalles plus longs entre les annonces utilisent mieux les accès. Un nombre d'accès "
           "insuffisant fait seulement attendre les appelants plus longtemps avant d'entendre une annonce."}}},
        {{"FAX:", "FAX:"},
         {{"Channels used whenever a fax is sent or received, including fax messaging, fax-on-demand and fax "
           "overflow. The maximum is 2. Fax takes more DSP resources than voice calls.",
           "Canaux utilisés à chaque envoi ou réception de fax, y compris la messagerie fax, le fax à la demande et "
           "le débordement fax. Le maximum est de 2. Le fax utilise plus de ressources DSP que les appels "
           "vocaux."}}},
        {{"IVR (Interactive Voice Response):", "SVI (Serveur Vocal Interactif):"},
         {{"Channels of the IVR runtime engine, used to play prompts and collect caller input. The maximum is 24.",
           "Canaux du moteur d'exécution SVI, utilisés pour diffuser les messages et recueillir les saisies des "
           "appelants. Le maximum est de 24."},
          {"They come from the same pool as VM-ACD-FAX: VM, ACD, FAX and IVR together are at most 32 channels. "
           "VM-ACD-FAX share their channels dynamically, while IVR channels are reserved for IVR alone.",
           "Ils proviennent du même ensemble que ceux de la messagerie vocale, de l'ACD et du fax: messagerie "
           "vocale, ACD, fax et SVI ensemble ne peuvent pas dépasser 32 canaux. La messagerie vocale, l'ACD et le "
           "fax partagent leurs canaux dynamiquement, alors que les canaux SVI sont réservés au seul SVI."}}},
        {{"ISDN WAN:", "RNIS réseau:"},
         {{"Channels used when the OKV acts as an ISDN router to the internet or a remote site, and when someone (an "
           "administrator) dials in with an ISDN terminal adapter for maintenance. The maximum is 16.",
           "Canaux utilisés lorsque l'OKV sert de routeur RNIS vers internet ou vers un site distant, et lorsque "
           "quelqu'un (un administrateur) se connecte à distance avec un adaptateur de terminal RNIS pour la "
           "maintenance. Le maximum est de 16."},
          {"Enabling the ISDN WAN service, even for 1 channel, consumes 27 signalling channels and 27 media "
           "channels.",
           "L'activation du service WAN RNIS, même pour 1 canal, consomme 27 canaux de signalisation et 27 canaux "
           "media."}}},
    };
    // Gives 22 lines in buildHelp: 3 for the introduction, 3 for the one single-paragraph section,
    // 4 for each of the other four.
    return s;
}

// Texts without headings: one section per paragraph.
std::vector<Section> paragraphsOnly(std::initializer_list<Text> texts)
{
    // Built by value and copied into the caller's static list, so the initializer_list's elements
    // need not outlive the call.
    std::vector<Section> s;
    // Every paragraph becomes its own untitled section, so buildHelp puts a spacer line before
    // each paragraph instead of only before a heading.
    for (const Text& t : texts)
        s.push_back({{}, {t}});
    return s;
}

const std::vector<Section>& codecHelp()
{
    // Seven paragraphs, hence seven untitled sections; buildHelp alternates spacer and paragraph,
    // giving 14 lines.
    static const std::vector<Section> s = paragraphsOnly({
        {"Enter the codecs to be used and the Dexa cards planned.",
         "Entrez les codecs à utiliser et les cartes Dexa prévues."},
        {"There are 3 codecs: G.711, G.729 and G.723.", "Il existe 3 codecs: G.711, G.729 et G.723."},
        {"G.711 gives the best voice quality and uses the most bandwidth. Of the 3 codecs it loads the DSPs of the "
         "Dexa cards least, so they can carry the most simultaneous VoIP calls. A call takes between 75 and 233 kbps, "
         "depending on many factors.",
         "Le G.711 offre la meilleure qualité de voix et utilise le plus de bande passante. Des 3 codecs, c'est celui "
         "qui charge le moins les DSP des cartes Dexa, qui peuvent donc traiter le plus d'appels VoIP simultanés. Un "
         "appel utilise entre 75 et 233 kbps, selon de nombreux facteurs."},
        {"G.723 uses the least bandwidth and gives the lowest voice quality. It is very DSP-intensive, so fewer "
         "simultaneous VoIP calls are possible. A call takes between 17 and 40 kbps.",
         "Le G.723 utilise le moins de bande passante et offre la qualité de voix la plus faible. Il demande "
         "beaucoup de puissance DSP, donc moins d'appels VoIP simultanés sont possibles. Un appel utilise entre 17 "
         "et 40 kbps."},
        {"G.729 is the best compromise of bandwidth, voice quality and DSP usage. A call takes between 20 and 94 "
         "kbps.",
         "Le G.729 est le meilleur compromis entre bande passante, qualité de voix et utilisation des DSP. Un appel "
         "utilise entre 20 et 94 kbps."},
        {"See the IP telephony engineering guidelines in the OKV documentation for a full description.",
         "Consultez les règles d'ingénierie de la téléphonie sur IP dans la documentation OKV pour une description "
         "complète."},
        {"The Dexa options are 1 x Dexa-III (OKV200), 2 x Dexa-III (OKV200 or OKV400) or 4 x Dexa-III (OKV400); no "
         "other configuration is supported. A Dexa-III has about 4 times the processing power of a Dexa-I (4 x "
         "Dexa-I = 1 x Dexa-III).",
         "Les options Dexa sont 1 x Dexa-III (OKV200), 2 x Dexa-III (OKV200 ou OKV400) ou 4 x Dexa-III (OKV400); "
         "aucune autre configuration n'est prise en charge. Une Dexa-III a environ 4 fois la puissance de "
         "traitement d'une Dexa-I (4 x Dexa-I = 1 x Dexa-III)."},
    });
    // The list is initialised once, on the first call, and paragraphsOnly runs only then.
    return s;
}

const std::vector<Section>& simultaneousHelp()
{
    // Six paragraphs, each its own untitled section, so buildHelp yields 12 lines for this kind.
    static const std::vector<Section> s = paragraphsOnly({
        {"This panel shows how many of the requested features can be used at the same time.",
         "Ce panneau indique combien des fonctions demandées peuvent être utilisées en même temps."},
        {"Because it depends on the codecs, the Dexa cards and the width of the voice bus, not all applications may "
         "be able to run at once. Usually not all sets and applications are in use at once anyway.",
         "Comme il dépend des codecs, des cartes Dexa et de la largeur du bus voix, toutes les applications ne "
         "peuvent pas forcément fonctionner en même temps. En général, tous les postes et toutes les applications "
         "ne sont de toute façon pas utilisés en même temps."},
        {"The DSP usage graph shows how much of the Dexa cards would be in use if all activities ran at the same "
         "time. If the cards cannot carry it, the numbers of simultaneous activities are lowered. To raise them, use "
         "more powerful Dexa cards or less processor-intensive codecs, or lower one item to gain resources for "
         "another.",
         "Le graphique d'utilisation DSP indique quelle part des cartes Dexa serait utilisée si toutes les activités "
         "fonctionnaient en même temps. Si les cartes ne suffisent pas, le nombre d'activités simultanées est "
         "réduit. Pour l'augmenter, utilisez des cartes Dexa plus puissantes ou des codecs demandant moins de "
         "puissance de traitement, ou réduisez un élément pour libérer des ressources pour un autre."},
        {"Less processor-intensive codecs use more network bandwidth: G.711 uses the least processing and the most "
         "bandwidth; G.729 uses more processing but much less bandwidth, and is the preferred codec; G.723 uses the "
         "most processing per call and the least bandwidth.",
         "Les codecs demandant moins de puissance de traitement utilisent plus de bande passante réseau: le G.711 "
         "demande le moins de traitement et le plus de bande passante; le G.729 demande plus de traitement mais "
         "beaucoup moins de bande passante, et c'est le codec conseillé; le G.723 demande le plus de traitement par "
         "appel et le moins de bande passante."},
        {"The voice bus allows at most 62 simultaneous IP (or application) to TDM connections. The voice-bus usage "
         "graph shows how much of it would be in use if all applications and IP activities ran at once.",
         "Le bus voix permet au maximum 62 connexions simultanées d'IP (ou d'applications) vers TDM. Le graphique "
         "d'utilisation du bus voix indique quelle part en serait utilisée si toutes les applications et activités "
         "IP fonctionnaient en même temps."},
        {"The bars in the lower part show how many of the requested application channels can be in use at once. "
         "They are first set by a simple average comparing the requested channels with the DSP power available. "
         "When the Dexa cards are full, the arrows lower the channels of some applications to raise those of "
         "others. In reality the number of active channels rises and falls on its own as needed.",
         "Les barres de la partie inférieure indiquent combien des canaux d'applications demandés peuvent être "
         "utilisés en même temps. Elles sont d'abord fixées par une simple moyenne qui compare les canaux demandés "
         "à la puissance DSP disponible. Lorsque les cartes Dexa sont pleines, les flèches réduisent les canaux de "
         "certaines applications pour augmenter ceux d'autres. En réalité, le nombre de canaux actifs augmente et "
         "diminue de lui-même selon les besoins."},
    });
    // The reference returned refers to the static list, not to paragraphsOnly's temporary.
    return s;
}

const std::vector<Section>& strandHelp()
{
    // Seven paragraphs as untitled sections, giving 14 lines in buildHelp.
    static const std::vector<Section> s = paragraphsOnly({
        {"This panel shows the Strand usage of the current configuration.",
         "Ce panneau indique l'utilisation des Strands par la configuration en cours."},
        {"The bar of the Strands in use is the most important item: it shows how many of the OKV's 8 Strands the "
         "chosen equipment needs.",
         "La barre des Strands utilisés est l'élément le plus important: elle indique combien des 8 Strands de l'OKV "
         "sont nécessaires à l'équipement choisi."},
        {"The two small bars to its right show where Strands are needed. Of the 8 Strands, 5 are reserved for "
         "hardware modules and 2 for software modules (applications and IP); the 8th can be given to either side, "
         "and this is decided when the system is first installed. A system with mainly hardware modules should use a "
         "6/2 split; a system with much IP (many IP sets and trunks) may need a 5/3 split to obtain enough "
         "signalling channels.",
         "Les deux petites barres à sa droite indiquent où les Strands sont nécessaires. Sur les 8 Strands, 5 sont "
         "réservés aux modules matériels et 2 aux modules logiciels (applications et IP); le 8e peut être attribué à "
         "l'un ou l'autre côté, ce qui est décidé à la première installation du système. Un système comportant "
         "surtout des modules matériels doit utiliser un partage 6/2; un système avec beaucoup d'IP (beaucoup de "
         "postes et de lignes réseau IP) peut avoir besoin d'un partage 5/3 pour obtenir assez de canaux de "
         "signalisation."},
        {"A new system defaults to a 6/2 split and can later be upgraded to 5/3 without losing its programming, but "
         "going back from 5/3 to 6/2 loses the core programming and the system must be configured again. For that "
         "reason the calculator always recommends 6/2 unless 5/3 is required.",
         "Un nouveau système est en partage 6/2 par défaut et peut ensuite passer en 5/3 sans perdre sa "
         "programmation, mais le retour de 5/3 à 6/2 fait perdre la programmation de base et le système doit être "
         "configuré à nouveau. C'est pourquoi le calculateur recommande toujours 6/2, sauf si 5/3 est nécessaire."},
        {"The maxima shown beside the two small bars need not add up to 8 (initially 6 for modules and 3 for "
         "applications and IP): each shows how many Strands are still available to that side. While few Strands are "
         "used, the selectable 8th Strand is free for either side; once one side needs it, the maximum of the other "
         "side drops by one.",
         "Les maxima affichés à côté des deux petites barres ne totalisent pas forcément 8 (au départ 6 pour les "
         "modules et 3 pour les applications et l'IP): chacun indique combien de Strands sont encore disponibles "
         "pour ce côté. Tant que peu de Strands sont utilisés, le 8e Strand attribuable est libre pour l'un ou "
         "l'autre côté; dès qu'un côté en a besoin, le maximum de l'autre côté diminue de un."},
        {"The signalling-channel bar shows the signalling channels that the configuration needs. Each IP set and "
         "each application channel (VM, ACD, FAX) needs its own; all IP trunks together need only 1. With 3 Strands "
         "available to the software side, 90 signalling channels are available; with at most 2, only 59. The "
         "maximum shown changes with the number of Strands available to applications and IP.",
         "La barre des canaux de signalisation indique les canaux de signalisation nécessaires à la configuration. "
         "Chaque poste IP et chaque canal d'application (messagerie vocale, ACD, FAX) a besoin du sien; l'ensemble "
         "des lignes réseau IP n'en demande que 1. Avec 3 Strands disponibles côté logiciel, 90 canaux de "
         "signalisation sont disponibles; avec 2 au plus, seulement 59. Le maximum affiché varie selon le nombre de "
         "Strands disponibles pour les applications et l'IP."},
        {"The media-channel bar matters less: media channels are brought up only when the signalling channels need "
         "them, and dropped afterwards. The exceptions are ISDN dial-up, which reserves 27 media channels (with 27 "
         "signalling channels), and DECT, which reserves 1 media channel when any DECT is used. Whatever the number "
         "of media channels, the voice bus is only 62 channels wide, which may block calls if everything were used "
         "at once.",
         "La barre des canaux media est moins importante: les canaux media ne sont établis que lorsque les canaux de "
         "signalisation en ont besoin, puis libérés. Les exceptions sont l'accès RNIS commuté, qui réserve 27 canaux "
         "media (avec 27 canaux de signalisation), et le DECT, qui réserve 1 canal media dès que le DECT est "
         "utilisé. Quel que soit le nombre de canaux media, le bus voix n'a que 62 canaux, ce qui peut bloquer des "
         "appels si tout était utilisé en même temps."},
    });
    // As with the other lists, later calls return the same object without rebuilding it.
    return s;
}

const std::vector<Section>& sections(HelpKind k)
{
    // Every named kind other than Strands returns from inside the switch.
    switch (k) {
    case HelpKind::Stations: return stationHelp();
    case HelpKind::Trunks: return trunkHelp();
    case HelpKind::Apps: return appHelp();
    case HelpKind::Codecs: return codecHelp();
    case HelpKind::Simultaneous: return simultaneousHelp();
    // Strands leaves the switch and reaches the final return, as does any value that matches no
    // case, so an unexpected kind shows the Strand help.
    case HelpKind::Strands: break;
    }
    return strandHelp();
}

// One row per help kind in the order Stations, Trunks, Apps, Codecs, Simultaneous, Strands,
// because helpLayout indexes this table by the kind's numeric value; each row begins with the
// window title as a Text pair. Only the Stations row has non-zero fifth and sixth values, and only
// the Simultaneous row has its last flag set.
constexpr HelpWindowLayout layouts[HelpKindCount] = {
    {{"Station Help", "Aide relative aux postes"}, 405, 280, false, 448, 301, false},
    {{"Trunks Help", "Aide relative aux liens réseau"}, 381, 257, true, 0, 0, false},
    {{"Application Help", "Aide relative aux applications"}, 447, 359, true, 0, 0, false},
    {{"Codec Help", "Aide relative aux Codecs"}, 374, 269, true, 0, 0, false},
    {{"Simultaneous activities", "Usage Simultané"}, 378, 278, true, 0, 0, true},
    {{"Strand Usage", "Utilisation des Strand"}, 450, 348, true, 0, 0, false},
};

} // namespace

// Takes the enum's value as the index directly, so k must be one of the kinds listed, each below
// HelpKindCount.
const HelpWindowLayout& helpLayout(HelpKind k) { return layouts[static_cast<int>(k)]; }

// Flattens a kind's sections into display lines in language l; the result is a new vector on each
// call, while the sections stay shared.
std::vector<std::string> buildHelp(HelpKind k, Language l)
{
    std::vector<std::string> out;
    for (const Section& s : sections(k)) {
        // Each section starts with a line holding a single space, which separates it from the one
        // before; the first section gets one too, so the output always starts with it.
        out.emplace_back(" ");
        // The heading line is added only for titled sections, judged by the English string;
        // untitled sections go straight from the spacer to their paragraphs.
        if (!s.heading.en.empty())
            out.push_back(s.heading.in(l));
        // For example the Stations kind in either language gives the spacer and introduction, then
        // the spacer, "Digital Sets:" heading and its two paragraphs, and so on, 13 lines in all.
        for (const Text& t : s.paragraphs)
            out.push_back(t.in(l));
    }
    // The caller receives only strings; headings and paragraphs are not marked apart, only their
    // order tells them apart.
    return out;
}

} // namespace okv
