/*
 * Declares the lookups over the parts-list text tables and defines inline the bilingual messages
 * that the wizard and the list builder use directly. Each Text holds an English and a French
 * string; .en reads the English one and in(l) picks one by language. Some messages are halves
 * meant to be joined around a number. Control texts are reached by control name, item lists by
 * Choice and region texts by Region, all served from static tables that outlive every caller. The
 * plmsg namespace groups messages by the step whose labels or checks show them.
 */
#pragma once
// Every text of the parts-list wizard and of the list it generates, English
// and French: captions, labels, hints and list items keyed by the name of
// their control, and the messages of its checks, questions and switches.

#include "calculator/language.h"
#include "partslist/wizard_controls.h"
#include "state/resource_calculator.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace okv {

// The window's own caption is keyed by the window's name.
inline constexpr std::string_view PartsListWindowName = "TParts_Lst";

// One row of the text table: the control's name as key, then its caption and its hint in both
// languages.
struct PartsListText {
    // Matched exactly against the name a widget registers; the window shows no row whose name no
    // widget registers.
    std::string_view control;
    Text caption;
    Text hint; // empty when the control has none
};

// The whole table, in the order of the window (title, menus, header, buttons, steps 1 to 8).
std::span<const PartsListText> partsListTexts();
// One control's caption or hint; nothing for a name outside the table.
std::optional<std::string> partsListCaption(std::string_view control, Language l);
// Both return nullopt only for a name outside the table; a row with no hint gives its empty hint.
std::optional<std::string> partsListHint(std::string_view control, Language l);

// The items of a radio group or of the drop-down list.
std::span<const Text> choiceItems(Choice c);

// The region label of the wizard's header ("Region: Europe", ...).
Text regionLabel(Region r);

// The keycode bundles' tree (the same texts in both languages): each branch
// with its leaves, the note line last.
struct BundleBranch {
    // The branch's own item text in the tree.
    std::string_view title;
    // The branch's child items in order; they are views into static arrays, so the span never
    // dangles.
    std::span<const std::string_view> leaves;
};
// Text of the single top item that every branch hangs under.
inline constexpr std::string_view BundleTreeRoot = "Bundles";
// Branches in display order, Silver before Gold.
std::span<const BundleBranch> bundleTree();

namespace plmsg {

// Step 1 and step 2 labels that follow the configuration.
inline constexpr Text ExpNotNeeded{"You do not need the OKV Expansion Unit.",
                                   "Vous n'avez pas besoin de cabinet d'extension."};
// Its English counts the two entries of the expansion item list, so the count has to change along
// with that list.
inline constexpr Text ExpChoose{
    "There are 2 models of expansion chassis to choose from. Please select one of the following units:",
    "Sélectionner l'un des 2 modèles de cabinets d'extension:"};
inline constexpr Text MdfNotNeeded{"You do not need any MDF cables.", "Vous n'avez pas besoin de câbles MDF."};
inline constexpr Text MdfChoose{"Select the length of MDF cables that you need:", "Sélectionnez les câbles MDF:"};
inline constexpr Text MdfRegion{"Only one MDF cable available in your region.",
                                "Seulement un longeur de cable MDF disponible dans votre region."};
// "Your system has " + T + " telsets (Digital and IP)."
inline constexpr Text SumUsersBefore{"Your system has ", "Votre système a "};
// Joined around the telset total: SumUsersBefore + '42' + SumUsersAfter gives 'Your system has 42
// telsets (Digital and IP).' The spaces at the joins live in these halves.
inline constexpr Text SumUsersAfter{" telsets (Digital and IP).", " postes (numériques et IP)."};

// Checks of step 3 (the "more" and "less" sets texts are also those of step 4 in English).
inline constexpr Text MoreSets{
    "Please note that you have requested more sets than originally specified in your system configuration. "
    "Select 'Retry' to fix it, or 'Ignore' to continue.",
    "Notez que vous avez sélectionné plus de postes qu'originellement demandé  dans la configuration du système. "
    "Sélectionner 'Retry' pour fixer le problème ou 'Ignore' pour continuer."};
// Names 'Retry' and 'Ignore' as the answers, so the box that shows it has to offer those buttons
// for the text to match; the same holds for each message below that names its buttons.
inline constexpr Text LessSets{
    "Please note that you have requested less sets than originally specified in your system configuration. "
    "Select 'Retry' to fix it, or 'Ignore' to continue.",
    "Notez que vous avez sélectionné moins de postes qu'originellement demandé  dans la configuration du système. "
    "Sélectionner 'Retry' pour fixer le problème ou 'Ignore' pour continuer."};
inline constexpr Text MoreBlackGannets{
    "Please note that you have requested more black Gannet's than black Eider's. Select 'Retry' to fix it, or "
    "'Ignore' to continue.",
    "Notez que vous avez sélectionné plus de Gannet noir que de Fulmar noir. Sélectionner 'Retry' pour fixer le "
    "problème ou 'Ignore' pour continuer."};
inline constexpr Text MoreGreyGannets{
    "Please note that you have requested more grey Gannet's than grey Eider's. Select 'Retry' to fix it, or "
    "'Ignore' to continue.",
    "Notez que vous avez sélectionné plus de Gannet gris que de Fulmar gris. Sélectionner 'Retry' pour fixer le "
    "problème ou 'Ignore' pour continuer."};
inline constexpr Text MoreBeigeGannets{
    "Please note that you have requested more beige Gannet's than beige Eider's. Select 'Retry' to fix it, or "
    "'Ignore' to continue.",
    "Notez que vous avez sélectionné plus de Gannet beige que de Fulmar beige. Sélectionner 'Retry' pour fixer le "
    "problème ou 'Ignore' pour continuer."};

// Checks of step 4.
inline constexpr Text MoreIpSets{
    MoreSets.en,
    "Notez que vous avez sélectionné plus de postes qu'originellement demandé dans la configuration du système. "
    "Sélectionner 'Retry' pour fixer le problème ou 'Ignore' pour continuer."};
// Takes its English from LessSets.en, so an edit to the step-3 English changes this message too;
// the French is a separate string.
inline constexpr Text LessIpSets{
    LessSets.en,
    "Notez que vous avez sélectionné moins de postes qu'originellement demandé dans la configuration du système. "
    "Sélectionner 'Retry' pour fixer le problème ou 'Ignore' pour continuer."};
// Names too few power connections for the IP sets; TooMuchPower below speaks of the opposite case.
inline constexpr Text TooFewPower{
    "Please note that there are not enough power connections for the number of IP Sets requested. Select "
    "'Retry' to fix it, or 'Ignore' to continue.",
    "Notez que vous n'avez pas assez de sources d'alimentation pour le nombre de postes IP demandés. "
    "Sélectionner 'Retry' pour fixer le problème ou 'Ignore' pour continuer."};
inline constexpr Text TooMuchPower{
    "Please note that you have specified more Lark/Wren power sources than required. Select 'Retry' to fix it, "
    "or 'Ignore' to continue.",
    "Notez que vous avez sélectionné plus d'alimentations pour postes IP que recquis. Sélectionner 'Retry' pour "
    "fixer le problème ou 'Ignore' pour continuer."};

// Checks of step 5.
inline constexpr Text LessDect{
    "Please note that you have requested less DECT handsets than originally specified in your system "
    "configuration. Select 'Retry' to fix it, or 'Ignore' to continue.",
    "Notez que vous avez demandé moins de postes DECT qu'originellement demandé  dans la configuration du "
    "système. Sélectionner 'Retry' pour fixer le problème ou 'Ignore' pour continuer."};
inline constexpr Text MoreDect{
    "Please note that you have requested more DECT handsets than originally specified in your system "
    "configuration. Select 'Retry' to fix it, or 'Ignore' to continue.",
    "Notez que vous avez demandé plus de postes DECT qu'originellement demandé  dans la configuration du "
    "système. Sélectionner 'Retry' pour fixer le problème ou 'Ignore' pour continuer."};
inline constexpr Text NoBaseStation{
    "Please note that you will need at least 1 DECT Basestation. Select 'Retry' to fix it, or 'Ignore' to "
    "continue.",
    "Notez que vous avez besoin d'au moins une borne DECT. Sélectionner 'Retry' pour fixer le problème ou "
    "'Ignore' pour continuer."};

// Checks of step 7.
inline constexpr Text NoVoicemailPorts{
    "Please note that you have requested voicemail boxes, but have not specified a minimum number of voicemail "
    "ports in the calculator. Select 'Ok' to continue, or 'Abort' to go back to the calculator.",
    "Notez que vous avez demandé des boîtes vocales mais vous n'avez pas spécifié le nombre minimum d'accès "
    "simultané. Sélectionner 'OK' pour continuer ou 'Abort' pour revenir."};
// Offers 'Retry' and 'Ignore', unlike the voicemail-ports question just above, which offers 'Ok'
// and 'Abort'.
inline constexpr Text MoreUnifiedThanVoicemail{
    "Please note that you have requested more Unified Messaging Clients than Voicemail boxes. Select 'Retry' to "
    "fix it, or 'Ignore' to continue.",
    "Notez que vous avez demandé plus de clients de messagerie unifiée que de boîtes vocales mais vous n'avez pas "
    "spécifié le nombre minimum d'accès simultané. Sélectionner 'Retry' pour fixer le problème ou 'Ignore' pour "
    "continuer."};
inline constexpr Text MoreIvr{
    "Please note that you have specified more IVR channels than configured in the calculator. Select 'Retry' to "
    "fix it, or 'Ignore' to continue.",
    "Notez que vous avez specifié plus de acces de SVI ici que dans le calculateur. Sélectionner 'Retry' pour "
    "fixer le problème ou 'Ignore' pour continuer."};
inline constexpr Text FaxWithoutMailboxes{
    "Please note that you have requested a FAX option, but have not requested any mailboxes. Select 'Retry' to "
    "fix it, or 'Ignore' to continue.",
    "Notez que vous avez demandé l'option FAX, mais vous n'avez pas demandé de boîtes vocales. Sélectionner "
    "'Retry' pour fixer le problème ou 'Ignore' pour continuer."};

// Questions of the call-centre and fax boxes.
inline constexpr Text NoCallCentrePorts{
    "Please note that you have not specified a minimum number voice ports for Call Centre in the calculator. "
    "Select 'Ok' to continue, or 'Abort' to go back to the calculator.",
    "Vous n'avez pas specifié le nombre de canaux pour le centre d'appels. Sélectionner 'Ok' pour continuer ou "
    "'Abort' pour fixer le problème."};
// Offers 'Ok' and 'Abort' like NoCallCentrePorts: carry on, or go back to the calculator to set
// the ports.
inline constexpr Text NoFaxPorts{
    "Please note that you have not specified a minimum number of FAX ports in the calculator. Select 'Ok' to "
    "continue, or 'Abort' to go back to the calculator.",
    "Notez que vous n'avez pas spécifié le nombre minimum d'accès simultané pour le FAX. Sélectionner 'Ok' pour "
    "continuer ou 'Abort' pour fixer le problème."};

// The pricing switches.
inline constexpr Text FullPricesOn{"The Full Prices will be included in the output.", "Les prix seront inclus."};
inline constexpr Text FullPricesOff{"The Full Prices will not be included in the output.",
                                    "Les prix ne seront pas inclus."};
inline constexpr Text DiscountPricesOn{"The Discounted Prices will be included in the output.",
                                       "Les prix reduits seront inclus."};
inline constexpr Text DiscountPricesOff{"The Discounted Prices will not be included in the output.",
                                        "Les prix reduits ne seront pas inclus."};
// Asks for pricing changes before step 9, the step that shows the generated list.
inline constexpr Text PricingBeforeStep9{"Please change the Pricing output settings prior to Step 9.",
                                         "SVP changer les parametres de Prix avant l'Etape 9."};

// Step 8: the keycode bundles.
inline constexpr Text CoverageBefore{"Calculations show that you have specified content amounting to ",
                                     "Les calculs montrent que vous avez sélectionné "};
// Joined after CoverageBefore and a bare number: CoverageBefore + '75' + SilverCoverageAfter gives
// '...content amounting to 75% of the Silver Keycode Bundle.' The '%' belongs to this half, so the
// number is written without one.
inline constexpr Text SilverCoverageAfter{"% of the Silver Keycode Bundle.",
                                          "% du contenu du package logiciel Silver."};
// Joined the same way as the Silver half, ending in '% of the Gold Keycode Bundle.'
inline constexpr Text GoldCoverageAfter{"% of the Gold Keycode Bundle.", "% du contenu du package logiciel Gold."};
inline constexpr Text SilverNotWorth{
    "Although you can order the Silver Keycode Bundle if you like, ordering the individual keycodes should be "
    "sufficient for your system.",
    "Bien que vous puissiez sélectionner le package Silver si vous le désirez, commander les clés de manière "
    "individuelle pour votre système devrait être suffisant."};
// Pairs with SilverNotWorth: each advises for or against the Silver bundle after the coverage
// line.
inline constexpr Text SilverWorth{
    "Based on this, you should consider ordering the Silver Keycode Bundle, rather than the individual keycodes.",
    "Vous devriez commander le pacakge silver, plutôt que les licences individuelles."};
inline constexpr Text GoldNotWorth{
    "Although you can order the Gold Keycode Bundle if you like, ordering the individual keycodes should be "
    "sufficient for your system.",
    "Bien que vous puissiez sélectionner le package Gold si vous le désirez, commander les clés de manière "
    "individuelle pour votre système devrait être suffisant."};
// Pairs with GoldNotWorth in the same way for the Gold bundle.
inline constexpr Text GoldWorth{
    "Based on this, you should consider ordering the Gold Keycode Bundle, rather than the individual keycodes.",
    "Vous devriez commander le pacakge gold, plutôt que les licences individuelles."};

// The generated list.
inline constexpr Text ListTitle{"PARTS LIST", "Liste détaillée des équipements"};
// Column headings of the list; Qty and the two code headings read the same in both languages.
inline constexpr Text HeadingQty{"Qty", "Qty"};
inline constexpr Text HeadingEngCode{"Eng Code", "Eng Code"};
inline constexpr Text HeadingCpcCode{"CPC Code", "CPC Code"};
inline constexpr Text HeadingDescription{"Description", "Description"};
inline constexpr Text HeadingPrice{"Price", "Prix"};
inline constexpr Text HeadingDiscountPrice{"Discounted Price", "Prix reduit"};
// A plain view rather than a Text, since the total cell reads the same in both languages.
inline constexpr std::string_view TotalCell = "Total:";
inline constexpr std::string_view LineQty = "Qty "; // the same in French
// Starts with ', ' because it goes on a line that has already begun; the discount label below
// works the same way.
inline constexpr Text LinePrice{", Price: ", ", Prix: "};
inline constexpr Text LineDiscountPrice{", Discount Price: ", ", Prix Reduit: "};
inline constexpr Text TotalPrice{"Total Price: ", "Total Prix: "};
inline constexpr Text TotalDiscountPrice{"Total Discount Price: ", "Total Prix Reduit: "};
// Short footnote for a list with incomplete prices; MissingPrices is the fuller error text.
inline constexpr Text MissingPriceNote{"*Note: Some prices were missing.", "*Note: certains prix sont manquant."};
inline constexpr Text MissingPrices{
    "Error: Some prices missing, or illegal values found in pricing columns. Prices are missing from the output. "
    "Edit the Pricing List to fix. Do not use currency symbols, blank spaces, or other characters.",
    "Certains prix sont manquants, ou des valeurs incorrectes ont été trouvées dans la colonne de prix. Les prix "
    "n'apparaissent pas en sortie. Editer le catalogue de prix pour fixer le problème. Ne pas utiliser de "
    "symboles, d'espace ou tout autre caractère."};
// A stored price that is not a whole number: "'<text>' is not a valid integer value".
std::string notAnInteger(std::string_view storedText);

} // namespace plmsg

// The title of the list's table (row 0): "PARTS LIST - Europe", ..., " - CIS" for the Middle East.
std::string tableTitle(Region r, Language l);
// The title of the rendered list: " - CIS, Middle East, Africa" for the Middle East.
std::string renderedTitle(Region r, Language l);

} // namespace okv
