#pragma once
// The system summary: the configuration and its results in plain sentences,
// built from the main window's state each time it is shown.

#include "calculator/language.h"
#include "platform/rich_text.h"

#include <string>

namespace okv {

class ResourceCalculator;

// What the report reads from the main window, as the window shows it.
struct SummaryFigures {
    int totalSets = 0;                       // Total_Sets
    std::string digitalSets = "0";           // Dig_Sets text
    std::string ipSets = "0";                // IP_Sets text
    std::string dectSets = "0";              // DECT_Sets text
    int totalLines = 0;                      // Total_Lines
    long long priLoops = 0;                  // number in PRI_Loops
    long long briLoops = 0;                  // number in BRI_Loops
    std::string analogTrunks = "0";          // Analog_Trunks text
    std::string ipTrunks = "0";              // IP_Trunks text
    bool femInUse = false;                   // FEM_Combo index above 0
    int clientCodec = 1, trunkCodec = 1;     // codec indexes
    int vm = 0, acd = 0, fax = 0, ivr = 0;   // application list indexes
    int isdnWan = 0;                         // ISDN_WAN_Chans index
    int dexas = 0;                           // Dexas_Box index
    int dspUsage = 0;                        // DSP_Usage_Bar position
    int utilisation = 0;                     // Sys_Ut_Bar position
};

SummaryFigures summaryFigures(const ResourceCalculator& model);

// Capacity percentage: utilisation of the 251 units of a full system.
int capacityPercent(int utilisation);

// VoIP bandwidth range in kbps for `count` IP clients or IP trunks.
struct Bandwidth {
    long long low = 0, high = 0;
};
Bandwidth clientBandwidth(int codecIndex, long long count);
Bandwidth trunkBandwidth(int codecIndex, long long count);

RichText buildSummary(const SummaryFigures& f, Language l);
inline RichText buildSummary(const ResourceCalculator& model, Language l)
{
    return buildSummary(summaryFigures(model), l);
}

// The window's texts.
namespace summary_text {
inline constexpr Text WindowTitle{"Summary", "Généralités système"};
inline constexpr Text FileMenu{"&File", "&Fichier"};
inline constexpr Text SaveItem{"&Save", "&Sauver..."};
inline constexpr Text PrintItem{"&Print", "&Imprimer..."};
inline constexpr Text ExitItem{"&Exit", "&Quitter"};
inline constexpr const char* SaveFilterName = ".rtf -  Rich Text Format (Word)";
inline constexpr const char* SaveFilterPattern = "*.rtf";
} // namespace summary_text

// The name a user typed in the save dialog, with ".rtf" added when it has no
// extension.
std::string withRtfExtension(const std::string& path);

} // namespace okv
