/*
 * Holds every text of the parts-list wizard as constant bilingual tables and answers lookups into
 * them. The main table pairs each control name with a caption and an optional hint. The window
 * asks for names one at a time through partsListCaption and partsListHint, and each call scans the
 * table from the start. Radio-group and drop-down items, region labels, title suffixes and the
 * bundle tree are separate static arrays, handed out as spans or indexed by enum value, so their
 * order is part of their meaning. The only allocations are the strings that the lookup and title
 * functions return.
 */
#include "partslist/parts_list_texts.h"

#include <array>

namespace okv {

namespace {

// Hints of the DECT equipment: the same in both languages.
constexpr std::string_view EgretEuHint =
    "Vibrating ringer. European plug. Languages: English, French, German, Italian, Spanish, Dutch, Swedish, "
    "Norwegian, Danish, Finnish.";
constexpr std::string_view EgretUkHint =
    "Vibrating ringer. UK plug & European plug. Languages: English, French, German, Italian, Spanish, Dutch, "
    "Swedish, Norwegian, Danish, Finnish.";
constexpr std::string_view HeronSthHint =
    "Vibrating ringer. Headset. European plug. Languages: English, French, German, Italian, Spanish, Dutch.";
constexpr std::string_view HeronNthHint =
    "Vibrating ringer. Headset. European plug. Languages: English, Swedish, Norwegian, Danish, Finnish, "
    "Portuguese.";
constexpr std::string_view HeronIntHint =
    "Vibrating ringer. Headset. UK plug. Languages: English, French, German, Italian, Spanish, Dutch.";
constexpr std::string_view IbisSthHint = "European plug. Languages: English, French, German, Italian, Spanish, Dutch.";
constexpr std::string_view IbisNthHint =
    "European plug. Languages: English, Swedish, Norwegian, Danish, Finnish, Portuguese.";
constexpr std::string_view IbisIntHint = "UK plug. Languages: English, French, German, Italian, Spanish, Dutch.";
constexpr std::string_view IbisExHint = "Same as Southern, but designed for explosive environments.";
// The base-station hint is shown unchanged in both languages through same(), like the handset
// hints above it.
constexpr std::string_view BaseStationHint = "See DECT Deployment Guide for details";

// Builds a Text whose English and French are the same view, for hints that are not translated; the
// views point at the constexpr strings above, which last for the whole program.
constexpr Text same(std::string_view s) { return {s, s}; }

// Shared by the three Gannet rows below, which show it as their tooltip hint; unlike the DECT
// hints it has a French text of its own.
constexpr Text KeyModuleHint{"Adds extra buttons to Fulmar telset.",
                             "Pour ajouter des touches additionnel pour FulmarN."};

// One row per control: name, caption as {English, French}, then hint. find() returns the first row
// whose name matches, so a second row with the same name would never be reached. A '&' before a
// letter marks a keyboard accelerator and '&&' a literal ampersand, as Qt's buttons, menus and
// check boxes read them. Rows written with {} have an empty hint.
constexpr PartsListText table[] = {
    {PartsListWindowName, {"Parts List", "Liste détaillée des équipements"}, {}},
    // Menus.
    {"File1", {"&File", "&Fichier"}, {}},
    {"Export_Itm", {"&Export...", "&Exporter..."}, {}},
    {"Prt_Item", {"&Print...", "&Imprimer..."}, {}},
    {"Cls_Item", {"&Close", "&Quitter"}, {}},
    {"Options_menu", {"&Options", "&Options"}, {}},
    {"Inv_Prc", {"&Pricing", "&Chiffrage"}, {}},
    {"Pricing_Item", {"Include &Prices", "Inclure &Prix"}, {}},
    {"Dis_Prc_Item", {"Include &Discount Prices", "Inclure Prix &Reduits"}, {}},
    // Header and buttons.
    {"Step_Lbl", {"Generate Parts List - Step", "Générer la liste détaillée des équipements - Etape"}, {}},
    {"Of_Lbl", {"of 9", "sur 9"}, {}},
    {"Back", {"&Back", "&Précédente"}, {}},
    {"Next", {"&Next", "&Suivante"}, {}},
    {"CloseBtn", {"&Close", "&Fermer"}, {}},
    {"Export_Btn", {"&Export", "&Exporter"}, {}},
    {"Prt_Btn", {"&Print", "&Imprimer"}, {}},
    // Step 1.
    {"Step1_Title", {"OKV Units && Expansion Chassis", "Châssis OKV et cabinet d'extension"}, {}},
    {"Chassis_Lbl",
     {"Please select one of the following main chassis:", "Sélectionner l'un des modèles de châssis suivants:"},
     {}},
    {"OKV200_Button",
     {"OKV200: 2-slot, standard power supply/hard drive/fan",
      "OKV 200: 2 slots, alimentation, disque dur et ventilation standards"},
     {}},
    {"OKV400_Std_Button",
     {"OKV400: 4-slot, standard power supply/hard drive/fan",
      "OKV 400: 4 slots, alimentation, disque dur et ventilation standards"},
     {}},
    {"OKV400_Redun_Button",
     {"OKV400: 4-slot, redundant power supplies/hard drives/fans",
      "OKV 400: 4 slots, alimentation, disque dur et ventilation redondants"},
     {}},
    // Step 2.
    {"Step2_Title", {"Cables", "Cables"}, {}},
    {"Pwr_crd_lbl", {"Select the type of power cord that you need:", "Sélectionnez le type de câble d'alimentation:"}, {}},
    // Step 3.
    {"Step3_Title", {"Digital telsets:", "Postes numériques:"}, {}},
    {"Step3_Prompt", {"Select your Digital telsets && accessories", "Sélectionner vos postes numériques et accessoires"}, {}},
    {"Spec_Caption", {"Sets previously specified:", "Postes précédemment spécifiés:"}, {}},
    {"Tot_Caption", {"Total:", "Total:"}, {}},
    {"Clear_Btn", {"&Clear", "&Effacer"}, {}},
    {"Alto_Lbl", {"Alto - Platinum", "Alto - Platine"}, {}},
    {"BreamC_Lbl", {"Bream - Charcoal", "Bream - Anthracite"}, {}},
    {"BreamP_Lbl", {"Bream - Platinum", "Bream - Platine"}, {}},
    {"CraneC_Lbl", {"Crane - Charcoal", "Crane - Anthracite"}, {}},
    {"CraneP_Lbl", {"Crane - Platinum", "Crane - Platine"}, {}},
    {"DunlinC_Lbl", {"Dunlin - Charcoal", "Dunlin - Anthracite"}, {}},
    {"DunlinP_Lbl", {"Dunlin - Platinum", "Dunlin - Platine"}, {}},
    {"EiderBL_Lbl", {"Eider - Black", "Eider - Noir"}, {}},
    {"EiderG_Lbl", {"Eider - Grey", "Eider - Gris"}, {}},
    {"EiderBE_Lbl", {"Eider - Beige", "Eider - Beige"}, {}},
    {"ATA_Lbl", {"ATA - 220V", "ATA - 220V"}, {"For connecting analogue devices.", "Pour connecter des postes analogique."}},
    {"GannetBL_Lbl", {"Gannet-N - Black", "Module de touches - Noir"}, KeyModuleHint},
    {"GannetG_Lbl", {"Gannet-N - Grey", "Module de touches - Gris"}, KeyModuleHint},
    {"GannetBE_Lbl", {"Gannet-N - Beige", "Module de touches - Beige"}, KeyModuleHint},
    {"SAPS_Lbl",
     {"SAPS - 220V", "SAPS - 220V"},
     {"Station Auxillary Power Supply; For >300m or Gannet module.",
      "Alimentation auxiliaire de postes (SAPS) - 220V; pour >300m ou Modules de touches"}},
    // Step 4.
    {"Step4_Prompt", {"Select your IP Sets && accessories", "Sélectionner vos postes IP et accessoires"}, {}},
    {"Step4_Title", {"IP Sets:", "Postes IP:"}, {}},
    {"Prev_IP_Caption", {"Sets previously specified:", "Postes spécifiés:"}, {}},
    {"Tot_IP_Caption", {"Total:", "Total:"}, {}},
    {"Clear_IP", {"&Clear", "&Effacer"}, {}},
    {"Lark_Lbl", {"Lark - Ethergrey", "Lark - Ethergris"}, {}},
    {"Lark_Char_Lbl", {"Lark - Charcoal", "Lark - Anthracite"}, {}},
    {"Wren_Lbl", {"Wren - Ethergrey", "Wren - Ethergris"}, {}},
    {"Wren_Char_Lbl", {"Wren - Charcoal", "Wren - Anthracite"}, {}},
    {"USB_Lbl", {"Finch USB Audio Kits", "Kits audio USB Finch"}, {}},
    {"IP_Acc_Lbl", {"IP Set Accessories:", "Accessoires Postes IP:"}, {}},
    {"Wren_PSU_Lbl", {"Lark/Wren Power Supply", "Alimentation Lark/Wren"}, {}},
    {"Tarn24_Lbl", {"Tarn24 - for 24 telsets", "Tarn24 - pour 24 postes IP"}, {}},
    {"PIPP_Lbl", {"Power In-line Patch Panel - for 24 telsets", "Power in Line Patch Panel pour 24 postes IP"}, {}},
    {"Splitter_Lbl",
     {"Power splitters - Bag of 12", "Cordons de postes spécifiques à la télé-alimentation (par 12)"},
     {}},
    // Step 5.
    {"Step5_Prompt",
     {"Select your DECT equipment (hover mouse over name to see contents)", "Sélectionner vos équipements DECT"},
     {}},
    {"Step5_Title", {"DECT Handsets:", "Postes DECT:"}, {}},
    {"Prev_DECT_Caption", {"Sets previously specified:", "Postes précédemment spécifiés:"}, {}},
    {"Tot_DECT_Caption", {"Total:", "Total:"}, {}},
    {"Clear_DECT", {"&Clear", "&Effacer"}, {}},
    {"Egret_EU_Lbl", {"Egret - International", "Egret - International"}, same(EgretEuHint)},
    {"Egret_UK_Lbl", {"Egret - UK", "Egret - Royaume Uni"}, same(EgretUkHint)},
    {"Heron_Sth_Lbl", {"Heron - Southern", "Heron - Europe du sud"}, same(HeronSthHint)},
    {"Heron_Nth_Lbl", {"Heron - Northern", "Heron - Europe du nord"}, same(HeronNthHint)},
    {"Heron_Int_Lbl", {"Heron - International", "Heron - International"}, same(HeronIntHint)},
    {"Ibis_Sth_Lbl", {"Ibis - Southern", "Ibis - Europe du sud"}, same(IbisSthHint)},
    {"Ibis_Nth_Lbl", {"Ibis - Northern", "Ibis - Europe du nord"}, same(IbisNthHint)},
    {"Ibis_Int_Lbl", {"Ibis - International", "Ibis - International"}, same(IbisIntHint)},
    {"IbisEx_Lbl", {"Ibis Ex", "Ibis Ex"}, same(IbisExHint)},
    {"DECT_Hw_Lbl", {"Other DECT hardware:", "Autre matériel DECT:"}, {}},
    {"BStn_Lbl", {"DECT Base Stations", "Borne DECT"}, same(BaseStationHint)},
    {"Wtrprf_Cab_Lbl",
     {"Outdoor waterproof cabinet for Base Station", "Cabinet extérieur résistant à l'eau pour borne DECT"},
     {}},
    {"Pole_Lbl",
     {"Pole mounting kit for Outdoor Waterproof cabinet", "Système d'attache pour cabinet extérieur"},
     {}},
    {"Egret_Rack_Lbl", {"Charging Rack for 8 Egrets", "Chargeur pour 8 Egret"}, {}},
    // Step 6.
    {"Step6_Title", {"Network Options", "Options Réseau"}, {}},
    {"WAN_Card_ChkBx", {"OKV International WAN card", "Carte WAN International"}, {}},
    {"X21_ChkBx", {"X.21 Cable", "Cable X.21"}, {}},
    {"V35_ChkBx", {"V.35 Cable", "Cable V.35"}, {}},
    {"IP_Trk_Chkbx", {"IP Trunks", "Lignes réseau IP"}, {}},
    {"VPIM_Chkbx", {"VPIM && AMIS Message Networking", "Messagerie en réseau VPIM && AMIS"}, {}},
    {"Linkway_Chkbx", {"Linkway && QSIG Voice Networking", "Mise en réseau Linkway && QSIG"}, {}},
    {"DPNSS_Chkbx", {"DPNSS Voice Networking", "Mise en réseau DPNSS"}, {}},
    {"IP_Sec_Chkbx", {"IPSec Network Security", "Sécurité réseau IPSec"}, {}},
    {"PPPoE_ChkBx", {"PPPoE", "PPPoE"}, {}},
    {"Netvane_ChkBx", {"Netvane - Single Site Authorisation Code", "Netvane - Code d'autorisation monosite"}, {}},
    {"Netvane_CD_ChkBx", {"Netvane - Application CD-ROM package", "Netvane - Package CD-ROM"}, {}},
    // Step 7.
    {"Step7_Title", {"Applications", "Applications"}, {}},
    {"Step7_Prompt",
     {"Select the applications you want to use:", "Sélectionnez les applications que vous voulez utiliser:"},
     {}},
    {"VM_Chkbx", {"Voicemail boxes", "Boîtes vocales"}, {}},
    {"Uni_Mess_Chkbx", {"Unified Messaging seats", "Licences messagerie unifiée"}, {}},
    {"IP_Clnt_Chkbx", {"IP Clients", "Clients IP"}, {}},
    {"Tapline_Chkbx", {"TAPI / Tapline seats", "Licences TAPI / Tapline"}, {}},
    {"IVR_ChkBx", {"IVR Ports", "Accès SVI"}, {}},
    {"FAX_Mess_Chkbx", {"FAX Messaging", "Serveur de Fax"}, {}},
    {"FAX_Ovrflw_Chkbx", {"FAX Overflow", "Débordement de Fax"}, {}},
    {"FAX_OD_Chkbx", {"FAX On Demand", "Fax à la Demande"}, {}},
    {"ACD_Box", {" Call Centre ", " Centre d'appels "}, {}},
    {"ACD_Chkbx", {"Call Centre", "Centre d'appels"}, {}},
    {"Cfg_Agt_Lbl", {"Configured Agents", "Agents"}, {}},
    {"Log_Agt_Lbl", {"Logged-in Agents", "Agents actifs"}, {}},
    {"Q_Lbl", {"Skillsets", "Compétences"}, {}},
    {"Lines_Lbl", {"Lines", "Lignes"}, {}},
    {"MIS_Chkbx", {"Call Centre Reporting", "Rapports et Statistiques"}, {}},
    {"MMCC_Chkbx", {"Multimedia Call Centre", "Centre d'appels Multimédia"}, {}},
    // Step 8.
    {"Step8_Title", {"Keycode Bundles", "Packages Logiciels"}, {}},
    {"Bundles_Lbl",
     {"There are 2 Keycode Bundles that you should be aware of.",
      "Il existe 2 packages logiciels que vous devez considérer."},
     {}},
    {"Silver_Head_Lbl", {"1) Silver Keycode Bundle:", "1) Package Silver:"}, {}},
    {"Select_Silver", {"Select Silver Keycode Bundle", "Sélectionne le package Silver"}, {}},
    {"Gold_Head_Lbl", {"2) Gold Keycode Bundle:", "2) Package Gold:"}, {}},
    {"Select_Gold", {"Select Gold Keycode Bundle (requires Silver)", "Sélectionne le package Gold (besoin Silver)"}, {}},
    {"Bundle_Content", {"Show Bundle Content", "Montrer contenu des packages"}, {}},
};

// Item i of each array is the text of radio button or drop-down entry i, and the index the user
// picks goes to the model as it is, so reordering an array changes what a choice means.
constexpr Text expItems[] = {
    {"OKV Expansion Unit, 6-slot, with standard power supply/fan", "Cabinet d'extension, 6-slots, alimentation/fan standard"},
    {"OKV Expansion Unit, 6-slot, with redundant power supplies/fans",
     "Cabinet d'extension, 6-slots, alimentation/fan redondante"},
};
// Six cord types; the window lays them out in two columns, filled column by column, so the first
// three fill the left column.
constexpr Text cordItems[] = {
    {"Europe - generic", "Europe"},       {"UK", "Royaume-Uni"}, {"Denmark", "Danemark"},
    {"Switzerland", "Suisse"},            {"Italy", "Italie"},   {"Australia / New Zealand", "Australie / Nouvelle Zélande"},
};
// 'None' is the last item, so it takes the highest index of the MDF group.
constexpr Text mdfItems[] = {
    {"15 feet (4.5m)", "4.5m (15 pieds)"}, {"25 feet (7.6m)", "7.6m (25 pieds)"},
    {"50 feet (15.2m)", "15.2m (50 pieds)"}, {"75 feet (22.8m)", "22.8m (75 pieds)"},
    {"None", "Nul"},
};
// Entries of the Netvane drop-down, in rising site count; entry i is the combo box's item i.
constexpr Text netvaneItems[] = {
    {"Up to 250 sites", "Maximum 250 sites"},
    {"Up to 1000 sites", "Maximum 1000 sites"},
    {"Up to 2000 sites", "Maximum 2000 sites"},
};

// Indexed by the underlying value of Region through regionIndex(), so the order must follow
// Region's enumerators; a std::array given fewer initialisers still compiles and leaves the
// missing entries default-constructed.
constexpr std::array<Text, RegionCount> regionLabels = {{
    {"Region: Europe", "Région: Europe"},
    {"Region: CIS, Middle East, Africa", "Région: Moyen-Orient, Europe de l'Est, Afrique"},
    {"Region: Australia - Marlow", "Région: Australie - Marlow"},
    {"Region: Australia - Brigand", "Région: Australie - Brigand"},
    {"Region: New Zealand", "Région: Nouvelle Zélande"},
}};

// Appended to the list title for the table's first row. They differ from renderedSuffixes only in
// the second region, whose table suffix is shorter. Both arrays follow Region's order.
constexpr std::array<std::string_view, RegionCount> tableSuffixes = {
    " - Europe", " - CIS", " - Australia - Marlow", " - Australia - Brigand", " - New Zealand"};
constexpr std::array<std::string_view, RegionCount> renderedSuffixes = {
    " - Europe", " - CIS, Middle East, Africa", " - Australia - Marlow", " - Australia - Brigand", " - New Zealand"};

// Leaves of the Silver branch; the last entry, in angle brackets, is the note line rather than a
// keycode.
constexpr std::string_view silverLeaves[] = {
    "Call Centre Basic",           "TAPI / Tapline Seats",
    "Unified Messaging Seats",     "FAX Messaging - All users",
    "VPIM/AMIS Message Networking", "<Available in 16, 32, 64 seat versions>",
};
constexpr std::string_view goldLeaves[] = {
    "Call Centre Basic to Professional Upgrade", "Call Centre Reporting", "Linkway & QSIG Voice Networking",
    "FAX Overflow", "FAX On Demand", "IP Sec", "<System wide (no seats)>",
};
// Spans over the static leaf arrays, so the branches stay valid for the whole program; Silver
// comes first, and the window relies on that when it picks the item to show selected.
constexpr BundleBranch branches[] = {
    {"Silver Keycode Bundle", silverLeaves},
    {"Gold Keycode Bundle", goldLeaves},
};

// Walks the whole table on each call, comparing names exactly, case included; nullptr when no row
// has the name.
const PartsListText* find(std::string_view control)
{
    for (const PartsListText& t : table)
        if (t.control == control)
            return &t;
    return nullptr;
}

// The enumerator's underlying value is the index into regionLabels, tableSuffixes and
// renderedSuffixes.
std::size_t regionIndex(Region r) { return static_cast<std::size_t>(r); }

} // namespace

// The span covers the table in its written order, which is the window's order.
std::span<const PartsListText> partsListTexts() { return table; }

// Takes the caption in l from the first matching row; nullopt only when the name is not in the
// table.
std::optional<std::string> partsListCaption(std::string_view control, Language l)
{
    const PartsListText* t = find(control);
    if (!t)
        return std::nullopt;
    return t->caption.in(l);
}

// A row written with {} as hint still gives a value here, its empty hint in l, rather than
// nullopt; only an unknown name gives nullopt, so the window sets an empty tooltip for such
// controls.
std::optional<std::string> partsListHint(std::string_view control, Language l)
{
    const PartsListText* t = find(control);
    if (!t)
        return std::nullopt;
    return t->hint.in(l);
}

// Maps each of the four choices to its item array; any other Choice value falls through the switch
// to an empty span, which callers read as no items.
std::span<const Text> choiceItems(Choice c)
{
    switch (c) {
    case Choice::Exp_Panel: return expItems;
    case Choice::Power_Cord_Pnl: return cordItems;
    case Choice::MDF_Pnl: return mdfItems;
    case Choice::Netvane_Drop_Dwn: return netvaneItems;
    }
    return {};
}

// Returns a copy of the region's bilingual label; the caller picks the language.
Text regionLabel(Region r) { return regionLabels[regionIndex(r)]; }

std::span<const BundleBranch> bundleTree() { return branches; }

// Joins the list title in l to the region's table suffix: for the first region in English, 'PARTS
// LIST' + ' - Europe' gives 'PARTS LIST - Europe'.
std::string tableTitle(Region r, Language l)
{
    return plmsg::ListTitle.in(l) + std::string(tableSuffixes[regionIndex(r)]);
}

// Same as tableTitle but with the longer suffixes: for the second region in French, 'Liste
// détaillée des équipements' + ' - CIS, Middle East, Africa'. The suffix itself is never
// translated.
std::string renderedTitle(Region r, Language l)
{
    return plmsg::ListTitle.in(l) + std::string(renderedSuffixes[regionIndex(r)]);
}

std::string plmsg::notAnInteger(std::string_view storedText)
{
    std::string s = "'";
    s += storedText;
    s += "' is not a valid integer value";
    return s;
}

} // namespace okv
