#pragma once
// The figures the main window shows, by name: the one list that the window's
// refresh, okvcalc's state and the tests' snapshots read.

#include "calculator/configuration.h"

#include <optional>
#include <string>
#include <string_view>

namespace okv {

// In the order of okvcalc's state; the last ones are shown by the window only.
enum class FigureId {
    Total_Sets, Total_Lines,
    Vega16_Req, Vega32_Req, DECT_Req, DTM_Req, BRIM_Req, Cask8_Req, FEM_Req, Exp_Req,
    Mod_Strand_Bar, Used_Mod_Strand, IP_Strand_Bar, Used_IP_Strand, Strand_Bar, Strand_Split,
    Sig_Bar, Used_Sig, Med_Bar, Used_Med,
    IP_Sets_SpinEdit, IP_Trunks_SpinEdit, VM_Chans_SpinEdit, ACD_Chans_SpinEdit,
    FAX_Chans_SpinEdit, IVR_Chans_SpinEdit, ISDN_Chans_SpinEdit,
    DSP_Usage_Bar, DSP_Inuse, Voice_Bus_Bar, Sys_Ut_Bar, Util_Label,
    // Window only.
    Max_Mod_Strand, Max_IP_Strand, Max_Sig, Max_Med, Strand_Inuse, VBus_in_Use,
};
inline constexpr int FigureCount = static_cast<int>(FigureId::VBus_in_Use) + 1;
// The figures of okvcalc's state are the first ones.
inline constexpr int StateFigureCount = static_cast<int>(FigureId::Util_Label) + 1;

enum class FigureKind {
    Number, // a count
    Text,   // a text in the configuration's language
    Bar,    // a gauge whose maximum changes: value of maximum
    Gauge,  // a gauge of fixed maximum: the state shows its value alone
    Spin,   // a simultaneous activity: value, maximum and its bar's percentage
};

struct Figure {
    FigureId id;
    FigureKind kind;
    int value = 0;
    int max = 0;
    int percent = 0; // Spin only
    std::string text; // Text only
};

std::string_view figureName(FigureId id);
std::optional<FigureId> figureByName(std::string_view name);
FigureKind figureKind(FigureId id);
Figure figure(const Configuration& c, FigureId id);
// The simultaneous activity of a Spin figure, and back.
Activity figureActivity(FigureId id);
FigureId activityFigure(Activity a);

} // namespace okv
