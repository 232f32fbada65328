/*
 * Translates between figure ids, their names and the seven simultaneous-activity spin figures, and
 * reads one figure's current numbers or text out of a Configuration's derived fields. The names
 * table is indexed by the enum's value, so figureName and figureByName depend on it keeping the
 * enum's order. figureActivity and activityFigure rely on the spin ids being consecutive from
 * IP_Sets_SpinEdit. figure() first asks figureKind for the kind, then fills only the members that
 * kind uses, leaving the rest at zero or empty.
 */
#include "calculator/figures.h"

#include <array>

namespace okv {

namespace {

// One entry per FigureId, in enum order: entry 20 must be IP_Sets_SpinEdit's name because
// figureName indexes by the id's value.
constexpr std::array<std::string_view, FigureCount> names = {
    "Total_Sets", "Total_Lines",
    "Vega16_Req", "Vega32_Req", "DECT_Req", "DTM_Req", "BRIM_Req", "Cask8_Req", "FEM_Req", "Exp_Req",
    "Mod_Strand_Bar", "Used_Mod_Strand", "IP_Strand_Bar", "Used_IP_Strand", "Strand_Bar", "Strand_Split",
    "Sig_Bar", "Used_Sig", "Med_Bar", "Used_Med",
    "IP_Sets_SpinEdit", "IP_Trunks_SpinEdit", "VM_Chans_SpinEdit", "ACD_Chans_SpinEdit",
    "FAX_Chans_SpinEdit", "IVR_Chans_SpinEdit", "ISDN_Chans_SpinEdit",
    "DSP_Usage_Bar", "DSP_Inuse", "Voice_Bus_Bar", "Sys_Ut_Bar", "Util_Label",
    "Max_Mod_Strand", "Max_IP_Strand", "Max_Sig", "Max_Med", "Strand_Inuse", "VBus_in_Use",
};

constexpr int first(FigureId id) { return static_cast<int>(id); }

} // namespace

std::string_view figureName(FigureId id) { return names[static_cast<std::size_t>(id)]; }

// Linear search over all FigureCount names with exact, case-sensitive comparison; an unknown name
// gives nothing.
std::optional<FigureId> figureByName(std::string_view name)
{
    for (int i = 0; i < FigureCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name)
            return static_cast<FigureId>(i);
    return std::nullopt;
}

Activity figureActivity(FigureId id)
{
    // Precondition: id is one of the spin ids. The offset from IP_Sets_SpinEdit is the activity,
    // e.g. IP_Trunks_SpinEdit (21) minus 20 gives the Activity of value 1, and activityFigure adds
    // the 20 back.
    return static_cast<Activity>(first(id) - first(FigureId::IP_Sets_SpinEdit));
}

FigureId activityFigure(Activity a)
{
    return static_cast<FigureId>(first(FigureId::IP_Sets_SpinEdit) + static_cast<int>(a));
}

FigureKind figureKind(FigureId id)
{
    using F = FigureId;
    switch (id) {
    case F::Exp_Req:
    case F::Strand_Split:
    case F::DSP_Inuse:
    case F::Util_Label: return FigureKind::Text;
    case F::Mod_Strand_Bar:
    case F::IP_Strand_Bar:
    case F::Sig_Bar:
    case F::Med_Bar:
    case F::Sys_Ut_Bar: return FigureKind::Bar;
    case F::Strand_Bar:
    case F::DSP_Usage_Bar:
    case F::Voice_Bus_Bar: return FigureKind::Gauge;
    default:
        // The spin ids 20 to 26 are Spin; every other id not listed above, such as Total_Sets or
        // Max_Med, is a plain Number.
        if (first(id) >= first(F::IP_Sets_SpinEdit) && first(id) <= first(F::ISDN_Chans_SpinEdit))
            return FigureKind::Spin;
        return FigureKind::Number;
    }
}

Figure figure(const Configuration& c, FigureId id)
{
    using F = FigureId;
    const DerivedFields& d = c.derived();
    const Language l = c.language();
    // Starts with value, max and percent at 0 and empty text; a number sets only value, so its max
    // stays 0.
    Figure f{id, figureKind(id), 0, 0, 0, {}};
    auto number = [&](int v) { f.value = v; };
    auto bar = [&](const BoundedCounter& b) {
        f.value = b.value();
        f.max = b.max();
    };
    switch (id) {
    case F::Total_Sets: number(d.Total_Sets); break;
    case F::Total_Lines: number(d.Total_Lines); break;
    case F::Vega16_Req: number(d.Vega16_Req); break;
    case F::Vega32_Req: number(d.Vega32_Req); break;
    case F::DECT_Req: number(d.DECT_Req); break;
    case F::DTM_Req: number(d.DTM_Req); break;
    case F::BRIM_Req: number(d.BRIM_Req); break;
    case F::Cask8_Req: number(d.Cask8_Req); break;
    case F::FEM_Req: number(d.FEM_Req); break;
    case F::Exp_Req: f.text = chassisText(d.Exp_Req, l); break;
    case F::Mod_Strand_Bar: bar(d.Mod_Strand_Bar); break;
    case F::Used_Mod_Strand: number(d.Used_Mod_Strand); break;
    case F::IP_Strand_Bar: bar(d.IP_Strand_Bar); break;
    case F::Used_IP_Strand: number(d.Used_IP_Strand); break;
    case F::Strand_Bar: bar(d.Strand_Bar); break;
    case F::Strand_Split: f.text = d.Strand_Split; break;
    case F::Sig_Bar: bar(d.Sig_Bar); break;
    case F::Used_Sig: number(d.Used_Sig); break;
    case F::Med_Bar: bar(d.Med_Bar); break;
    case F::Used_Med: number(d.Used_Med); break;
    case F::DSP_Usage_Bar: bar(d.DSP_Usage_Bar); break;
    case F::DSP_Inuse: f.text = itemText(Input::Dexas_Box, d.DSP_Inuse); break;
    case F::Voice_Bus_Bar: bar(d.Voice_Bus_Bar); break;
    case F::Sys_Ut_Bar: bar(d.Sys_Ut_Bar); break;
    case F::Util_Label: f.text = utilisationLabel(d.Util_Label, l); break;
    case F::Max_Mod_Strand: number(d.Max_Mod_Strand()); break;
    case F::Max_IP_Strand: number(d.Max_IP_Strand()); break;
    case F::Max_Sig: number(d.Max_Sig()); break;
    case F::Max_Med: number(d.Max_Med()); break;
    case F::Strand_Inuse: number(d.Strand_Inuse); break;
    case F::VBus_in_Use: number(d.VBus_in_Use); break;
    // Only the seven spin ids reach here, since every other id has its own case; the activity
    // index picks the spin value, its maximum and its bar's value, which is stored as percent.
    default: {
        const int i = static_cast<int>(figureActivity(id));
        f.value = d.spin[static_cast<std::size_t>(i)].value();
        f.max = d.spin[static_cast<std::size_t>(i)].max();
        f.percent = d.spinBar[static_cast<std::size_t>(i)].value();
        break;
    }
    }
    return f;
}

} // namespace okv
