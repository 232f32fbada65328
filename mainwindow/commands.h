#pragma once
// Commands of the main window whose windows live outside it. Each stays
// disabled until its window hands in a handler.

namespace okv {

enum class Command {
    Summary,          // Summary_Button, Summary_Item
    Print,            // Print_Button, Print_Item (the summary in print mode)
    Rules,            // Rules
    About,            // About
    HelpStations,     // Dig_Sets_Help
    HelpTrunks,       // SpeedButton1
    HelpApps,         // SpeedButton2
    HelpCodecs,       // SpeedButton3
    HelpStrands,      // Strand_Help
    HelpSimultaneous, // Simul_Help
    PartsList,        // Gen_PrtLst_Btn, Prt_Lst_Item
    ImportPricing,    // Import_Prc
    SavedPricing,     // Saved_Prc
};
inline constexpr int CommandCount = 13;

} // namespace okv
