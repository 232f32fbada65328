/*
 * Keeps the main window's control texts in English and French and looks them up by control name.
 * Each entry of the table pairs a control name with a Text whose in() picks the column for a
 * Language. mainText scans that table, and MainTexts::operator() wraps it so that, until a
 * language is chosen, a short list of start-up texts wins over the English column. withPath fills
 * a path into a translated message, and editMaxLength gives the longest entry allowed in each
 * numeric input.
 */
#include "mainwindow/main_texts.h"

#include <array>

namespace okv {

namespace {

// Searched front to back by control name, so if a name appeared twice only its first entry would
// ever be found; entry order has no other effect on lookups.
constexpr MainText table[] = {
    {MainWindowName, {"OKV 3.0 Configurator", "Règles d'ingénierie OKV 3.0"}},
    {"File1", {"&File", "&Fichier"}},
    {"Open_Item", {"&Open...", "&Ouvrir..."}},
    {"Save_Item", {"&Save...", "&Sauver..."}},
    {"Print_Item", {"&Print...", "&Imprimer..."}},
    {"Exit_item", {"E&xit", "&Quitter"}},
    {"Tools_Menu", {"&Tools", "&Outils"}},
    {"Restart_Item", {"&Restart", "&Effacer"}},
    {"Adv_View_Item", {"&View", "&Vue"}},
    {"Basic_Item", {"&Basic", "&Basique"}},
    {"Adv_Item", {"&Advanced", "&Avancée"}},
    {"Summary_Item", {"&System Summary...", "&Généralités système..."}},
    {"Prt_Lst_Item", {"&Generate Parts List...", "&Liste détaillée des équipements..."}},
    {"PriceListItem", {"&Pricing", "&Catalogue de prix"}},
    {"Import_Prc", {"&Import Pricing...", "&Importer le catalogue de prix..."}},
    {"Saved_Prc", {"&View/Edit Saved Pricing...", "&Editer le catalogue de prix sauvegardé..."}},
    {"PartsListMenu", {"&Parts List", "&Liste des équipements"}},
    {"Price_List", {"Include &Full Prices", "Inclure &Prix"}},
    {"Disc_Pric_List", {"Include &Discounted Prices", "Inclure Prix &Reduits"}},
    {"Region", {"R&egion", "R&égion"}},
    {"Europe", {"&Europe", "&Europe"}},
    {"MEA", {"&Middle East, CIS, Africa", "&Moyen-Orient, Europe de l'Est, Afrique"}},
    {"Aus", {"Australia - &Marlow", "Australie - &Marlow"}},
    {"Brgd", {"Australia  - &Brigand", "Australie  - &Brigand"}},
    {"NZ", {"&New Zealand", "&Nouvelle Zélande"}},
    {"Language_Item", {"&Language", "&Langage"}},
    {"Eng_Lang", {"&English", "&English"}},
    {"Fren_Lang", {"&Français", "&Français"}},
    {"Help", {"&Help", "&Aide"}},
    {"Rules", {"&Rules", "&Règles d'ingéniérie"}},
    {"About", {"&About", "&Aide"}},
    {"Open_Button", {"Open", "Ouvrir"}},
    {"Save_Button", {"Save", "Sauver"}},
    {"Print_Button", {"Print", "Imprimer"}},
    {"Restart_Btn", {"Start Over", "Recommencer"}},
    {"Summary_Button", {"Summary", "Résumé de la configuration"}},
    {"Gen_PrtLst_Btn", {"Generate Parts List", "Générer la liste détaillée des équipements"}},
    {"Change_View", {"Toggle Advanced View", "Changer vue"}},
    {"Ext_Box", {" Stations ", " Postes "}},
    {"Label20", {"1. Digital Sets", "1. Postes numériques"}},
    {"Label27", {"2. IP Clients", "2. Clients IP"}},
    {"Label28", {"3. DECT Sets", "3. Postes DECT"}},
    {"Label30", {"Total Extensions:", "Total postes:"}},
    {"Trunks_Box", {" Trunks ", " Lignes réseau "}},
    {"Label33", {"4. PRI Loops", "4. T2 (PRI)"}},
    {"Label38", {"5. BRI Loops", "5. T0 (BRI)"}},
    {"Label39", {"6. IP Trunks", "6. IP"}},
    {"Label21", {"7. FEM ports used", "7. Ports FEM utilisés"}},
    {"Analog_Label", {"7a. Analog Trunks", "7a. Analogiques"}},
    {"Label40", {"Total Lines:", "Total lignes:"}},
    {"Apps_Box", {" Application ports (channels) ", " Canaux utilisés pour les applications "}},
    {"Label42", {"8. Voice Mail", "8. Messagerie vocale"}},
    {"Label43", {"9. Call Centre", "9. Centre d'appels"}},
    {"Label44", {"10. FAX", "10. FAX"}},
    {"Label26", {"11. IVR", "11. SVI"}},
    {"Label45", {"12. ISDN WAN", "12. RNIS WAN"}},
    {"Codec_Box", {" Codecs ", " Codecs "}},
    {"Label2", {"13. Client Codec", "13. Codecs clients"}},
    {"Label3", {"14. Trunk Codec", "14. Codecs réseau"}},
    {"Label4", {"15. Dexas:", "15. Dexas:"}},
    {"Resource_Panel", {" Strand Usage ", " Usage Strand "}},
    {"Label7", {"Total Strand's in use:", "Total Strands utilisés:"}},
    {"Label56", {"Signaling channels for IP && apps:", "Canaux de signalisation pour IP et applications:"}},
    {"Label57", {"Media channels reserved:", "Canaux media réservés:"}},
    {"Label9", {"Strand's in use for:", "Strands utilisés pour :"}},
    {"Label55", {"Modules:", "Modules:"}},
    {"Label59", {"Apps, IP:", "Apps, IP:"}},
    {"Label23", {"Max available", "Max disponibles"}},
    {"Label25", {"Max available", "Max disponibles"}},
    {"Label47", {"Strand Split recommended for this configuration:",
                 "Partage Strand recommandé pour cette configuration:"}},
    {"Module_Stat_Box", {" Hardware ", " Matériel "}},
    {"Label24", {"Vega16  Modules:", "Modules Vega16:"}},
    {"Label46", {"Vega32  Modules:", "Modules Vega32:"}},
    {"Label32", {"DECT Modules:", "Modules DECT:"}},
    {"Label48", {"DTM Modules:", "Modules DTM:"}},
    {"Label49", {"BRI Modules:", "Modules BRI:"}},
    {"Label22", {"FEM Module:", "Modules FEM:"}},
    {"Cask8_Lbl", {"Cask8 Modules:", "Modules Cask8:"}},
    {"Label51", {"Chassis:", "Cabinet:"}},
    {"DSP_Box", {" Simultaneous Activities ", " Activités en parallèle "}},
    {"Label6", {"DSP Usage:", "% DSP utilisés:"}},
    {"Label18", {"Voice Bus Usage:", "% Bus voix utilisé:"}},
    {"Label19", {"of 62", "de 62"}},
    {"Label8", {"Above graphs are based on the following dynamic items being in use simultaneously.",
                "Les simulations ci-dessus sont basées sur les items suivants utilisés en parallèle."}},
    {"Label12", {"IP Clients to TDM", "Clients IP - TDM"}},
    {"Label13", {"IP Trunks to TDM", "Lignes réseau - TDM"}},
    {"Label16", {"VM channels", "Canaux messagerie vocale"}},
    {"Label14", {"ACD channels", "Canaux ACD"}},
    {"Label15", {"FAX channels", "Canaux Fax"}},
    {"Label29", {"IVR channels", "Canaux SVI"}},
    {"Label17", {"ISDN channels", "Canaux RNIS"}},
};

// The window's texts before a language is chosen, where they differ from the
// English column.
constexpr std::pair<std::string_view, std::string_view> startUpTexts[] = {
    {"Restart_Btn", "Start over"},
    {"Label24", "Vega16+  Modules:"},
    {"Label46", "Vega32+  Modules:"},
    {"Label8", "Above graphs are based on the following dynamic items being in use simultaneously:"},
};

} // namespace

// The span covers the whole array, which has static storage, so it stays valid for as long as the
// program runs.
std::span<const MainText> mainTexts() { return table; }

// A linear scan over about ninety entries. An unknown control gives nullopt rather than an empty
// string, so callers can tell a missing name apart from an empty text.
std::optional<std::string> mainText(std::string_view control, Language l)
{
    // Compares the whole name, so case and spacing must match the table exactly.
    for (const auto& t : table)
        if (t.control == control)
            return t.text.in(l);
    return std::nullopt;
}

// With no language chosen, a control listed in startUpTexts gets that text: "Restart_Btn" gives
// "Start over", while after choosing English it gives "Start Over". Controls not listed there fall
// back to the English column.
std::string MainTexts::operator()(std::string_view control) const
{
    // chosen_ stays empty until a language is chosen, and only that state consults the start-up
    // list.
    if (!chosen_) {
        for (const auto& [name, text] : startUpTexts)
            if (name == control)
                return std::string(text);
    }
    // The English default only applies while chosen_ is empty. A control missing from the table
    // yields an empty string instead of failing.
    return mainText(control, chosen_.value_or(Language::English)).value_or(std::string());
}

// Translates the text first and then fills in the path, so each language may put "%s" in its own
// place.
std::string withPath(const Text& t, Language l, const std::string& path)
{
    std::string s = t.in(l);
    // Only the first "%s" is replaced; any later one is left as written, and a text without one
    // comes back unchanged. The path is inserted as given, so a "%s" inside it is not expanded
    // again.
    if (const auto at = s.find("%s"); at != std::string::npos)
        s.replace(at, 2, path);
    return s;
}

// Longest number of characters each edit field accepts: three for digital sets (up to 999), one
// for PRI loops, two for the other listed inputs.
int editMaxLength(Input in)
{
    switch (in) {
    case Input::Dig_Sets: return 3;
    case Input::PRI_Loops: return 1;
    case Input::IP_Sets:
    case Input::DECT_Sets:
    case Input::BRI_Loops:
    case Input::IP_Trunks:
    case Input::Analog_Trunks: return 2;
    // Every input not listed above gets 0.
    default: return 0;
    }
}

} // namespace okv
