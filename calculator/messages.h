/*
 * Bilingual message and label pairs, each an inline constexpr Text holding two string views onto
 * literals, so every translation unit shares one object and no string is built until Text::in
 * copies the chosen language. The entries are independent constants with no shared state; the only
 * link between them is MediaPathsIpTrunks borrowing the English text of MediaPaths.
 */
#pragma once
// Messages of the calculator's input operations, English and French.

#include "calculator/language.h"

namespace okv::msg {

// A generic text with no limit in it, unlike most entries below, which state the bound or the
// resource that ran short.
inline constexpr Text IncorrectNumeric{"Incorrect numeric value.", "Valeur numérique incorrecte."};
// The digital-set limit is stated together with its condition, no TDM trunks, and the French keeps
// both parts.
inline constexpr Text MaxDigitalSets{
    "Maximum digital sets on OKV is 192 (with no TDM trunks).",
    "Le nombre maximum de postes numériques est 192 (sans lignes réseaux numériques)."};
inline constexpr Text NoMediaBays{"There are not enough media bays remaining.",
                                  "Il n'y a pas assez de Media Bays disponibles."};
// The Strand-shortage texts for digital sets, DECT, DTM, BRI, Cask8 and FEM share one pattern in
// both languages: the resource that lacks, then the advice to reduce Strands for other items.
inline constexpr Text DigitalStrands{
    "There are not enough Strand's available for the number of digital sets requested. You will need to "
    "reduce other items.",
    "Il n'y a pas assez de ressources Strand disponibles pour le nombre de postes numériques demandés. Vous "
    "devez réduire les Strands pour autres éléments."};
// Signalling-channel texts; among them the IP trunk one states that at least one channel is
// needed, and the ISDN one that 27 free channels are needed.
inline constexpr Text IpSignalling{"The number entered exceeds the Signalling channels available.",
                                   "Le nombre entré dépasse le nombre de canaux de signalisation disponibles."};
inline constexpr Text DectStrand{
    "No Strand available for DECT module. You need to reduce Strand's for other items.",
    "Il n'y a pas assez de ressources Strand disponibles pour le module DECT. Vous devez réduire les Strands "
    "pour autres éléments."};
// Fixed-limit texts: each states its number in both languages, so the English and French strings
// change together if a limit changes.
inline constexpr Text MaxDect{"Maximum DECT Sets is 32.", "Le nombre maximum de postes DECT est 32."};
inline constexpr Text MaxPri{"Maximum PRI Loops on OKV is 3.", "Le nombre maximum de T2 (PRI) est 3."};
inline constexpr Text DtmStrands{
    "Not enough Strand's available for requested DTM modules. You need to reduce Strand's for other items.",
    "Pas assez de Strands disponibles pour le nombre de modules DTM. Vous devez réduire les Strands pour autres "
    "éléments."};
inline constexpr Text MaxBri{"Maximum BRI Loops on OKV is 36.", "Le nombre maximum de T0 (BRI) est 36."};
inline constexpr Text BriStrands{
    "Not enough Strand's available for requested BRI modules. You need to reduce Strand's for other items.",
    "Pas assez de Strands disponibles pour le nombre de modules T0 (BRI). Vous devez réduire les Strands pour "
    "autres éléments."};
inline constexpr Text MaxAnalog{"Maximum Analogue Trunks on OKV is 64.",
                                "Le nombre maximum de lignes réseaux analogiques est 64."};
inline constexpr Text CaskStrands{
    "Not enough Strand's available for requested Cask8 modules. You need to reduce Strand's for other items.",
    "Pas assez de Strands disponibles pour le nombre de modules Cask8. Vous devez réduire les Strands pour "
    "autres éléments."};
inline constexpr Text MaxIpTrunks{"Maximum 60 IP Trunks in OKV.", "Le nombre maximum de ligne réseau IP est 60."};
inline constexpr Text IpTrunkSignalling{
    "At least 1 signaling channel is required for (all) IP Trunks. You need to reduce resources for other "
    "items.",
    "Au moins 1 canal de signalisation est nécessaire pour tous les trunks IP. Réduisez SVP le nombre de "
    "ressources pour ces éléments."};
inline constexpr Text FemStrands{
    "Not enough Strand's available for requested FEM / Selkie modules. You need to reduce Strand's for other "
    "items.",
    "Pas assez de Strands disponibles pour le nombre de modules Selkie sur FEM. Vous devez réduire les Strands "
    "pour autres éléments."};
inline constexpr Text VmSignalling{
    "Not enough Signaling channels for VM ports requested. You will need to reduce other resources.",
    "Pas assez de canaux de signalisation pour les canaux de messagerie vocale. Réduisez SVP le nombre de "
    "ressources pour ces éléments."};
inline constexpr Text AcdSignalling{
    "Not enough Signalling channels for ACD ports requested. You will need to reduce other resources.",
    "Pas assez de canaux de signalisation pour les canaux de centre d'appels. Réduisez SVP le nombre de "
    "ressources pour ces éléments."};
inline constexpr Text FaxSignalling{
    "Not enough Signalling channels for FAX ports requested. You will need to reduce other resources.",
    "Pas assez de canaux de signalisation pour les canaux de fax. Réduisez SVP le nombre de ressources pour "
    "ces éléments."};
inline constexpr Text IvrSignalling{
    "Not enough Signalling channels for IVR ports requested. You will need to reduce other resources.",
    "Pas assez de canaux de signalisation pour les canaux de SVI. Réduisez SVP le nombre de ressources pour "
    "ces éléments."};
// Combined16 counts three port kinds and Combined32 adds IVR, which the French texts call SVI.
inline constexpr Text Combined16{"Vmail, ACD and Fax ports combined cannot exceed 16.",
                                 "Le nombre d'accès messagerie vocale, ACD et Fax ne doit pas dépasser 16."};
inline constexpr Text Combined32{"Vmail, ACD, Fax and IVR ports combined cannot exceed 32.",
                                 "Le nombre d'accès messagerie vocale, ACD, Fax et SVI ne doit pas dépasser 32."};
inline constexpr Text IsdnSignalling{
    "Not enough Signaling channels for ISDN-WAN. You will need 27 free channels for any ISDN WAN.",
    "Pas assez de canaux de signalisation pour le WAN RNIS. Vous avez besoin de libérer 27 canaux pour utiliser "
    "le WAN RNIS."};
inline constexpr Text MediaPaths{
    "Maximum simultaneous media paths is 62 (combined simultaneous VM, ACD, FAX, IVR, ISDN WAN, IP Clients, IP "
    "Trunks).",
    "Le nombre maximum de media path est 62 (combinant simultanément la messagerie vocale, l'ACD, le Fax, SVI, "
    "le WAN RNIS, les clients IP et les trunks IP)."};
// Reuses the English text of MediaPaths unchanged; only the French differs, listing SVI before the
// Fax instead of after it.
inline constexpr Text MediaPathsIpTrunks{
    MediaPaths.en,
    "Le nombre maximum de media path est 62 (combinant simultanément la messagerie vocale, l'ACD, SVI, le Fax, "
    "le WAN RNIS, les clients IP et les trunks IP)."};
// The one text offering three remedies: fewer other items, less processor-intensive codecs, or
// more Dexas.
inline constexpr Text DspPower{
    "Not enough DSP Power for requested increase in simultaneous activities. You can reduce other items first, "
    "or change the codecs to less processor-intensive codecs, or increase the Dexas.",
    "Pas assez de puissance DSP pour l'augmentation d'activités simultanées demandée. Vous devez réduire le "
    "nombre d'éléments en premier, ou changer les codecs par des Codecs utilisant moins de ressources  ou "
    "augmenter le nombre de Dexas."};

// Texts the engine shows.
inline constexpr Text ExpansionChassis{"OKV400 with Expansion Chassis", "OKV400 avec Cabinet d'Extension"};
// Two labels differing only in the model named; a caller picks one, then a language through
// Text::in.
inline constexpr Text UtilOkv200{"System Utilisation (OKV200):", "Utilisation système (OKV200):"};
inline constexpr Text UtilOkv400{"System Utilisation (OKV400):", "Utilisation système (OKV400):"};

} // namespace okv::msg
