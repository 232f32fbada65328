// okvcalc replay and evaluate: user actions on the main window's model, then
// the state as JSON.

#include "cli/commands.h"
#include "cli/json_out.h"
#include "cli/options.h"
#include "mainwindow/replay_actions.h"
#include "mainwindow/resource_calculator.h"
#include "platform/dialog_port.h"
#include "platform/error.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace okv::cli {

namespace {

class Session {
public:
    explicit Session(const CommonOptions& o) : model_(dialogs_) { applyStart(model_, o); }

    // Runs one line; false when the line is not an action.
    bool run(const std::string& line)
    {
        try {
            return runAction(model_, line);
        } catch (const Error& e) {
            // What the top-level handler would show in an error box.
            dialogs_.error(e.what());
            return true;
        }
    }

    void printState(std::ostream& out) const;

private:
    RecordingDialogPort dialogs_;
    ResourceCalculator model_;
};

void Session::printState(std::ostream& out) const
{
    const Configuration& c = model_.config;
    JsonObject o(out);
    o.field("language", model_.Eng_Lang ? "en" : "fr");
    o.field("region", regionCliName(model_.region()));
    {
        JsonObject in = o.object("inputs");
        for (int i = 0; i < InputCount; ++i) {
            const Input input = static_cast<Input>(i);
            auto& cc = const_cast<Configuration&>(c);
            if (isEditInput(input))
                in.field(inputName(input), cc.text(input));
            else
                in.field(inputName(input), cc.index(input));
        }
    }
    o.field("Total_Sets", c.Total_Sets);
    o.field("Total_Lines", c.Total_Lines);
    o.field("Vega16_Req", c.Vega16_Req);
    o.field("Vega32_Req", c.Vega32_Req);
    o.field("DECT_Req", c.DECT_Req);
    o.field("DTM_Req", c.DTM_Req);
    o.field("BRIM_Req", c.BRIM_Req);
    o.field("Cask8_Req", c.Cask8_Req);
    o.field("FEM_Req", c.FEM_Req);
    o.field("Exp_Req", c.Exp_Req);
    o.array("Mod_Strand_Bar", {c.Mod_Strand_Bar.value(), c.Mod_Strand_Bar.max()});
    o.field("Used_Mod_Strand", c.Used_Mod_Strand);
    o.array("IP_Strand_Bar", {c.IP_Strand_Bar.value(), c.IP_Strand_Bar.max()});
    o.field("Used_IP_Strand", c.Used_IP_Strand);
    o.field("Strand_Bar", c.Strand_Bar.value());
    o.field("Strand_Split", c.Strand_Split);
    o.array("Sig_Bar", {c.Sig_Bar.value(), c.Sig_Bar.max()});
    o.field("Used_Sig", c.Used_Sig);
    o.array("Med_Bar", {c.Med_Bar.value(), c.Med_Bar.max()});
    o.field("Used_Med", c.Used_Med);
    {
        JsonObject s = o.object("simultaneous");
        for (int i = 0; i < ActivityCount; ++i)
            s.array(spinEditName(static_cast<Activity>(i)),
                    {c.spin[i].value(), c.spin[i].max(), c.spinBar[i].value()});
    }
    o.field("DSP_Usage_Bar", c.DSP_Usage_Bar.value());
    o.field("DSP_Inuse", c.DSP_Inuse);
    o.field("Voice_Bus_Bar", c.Voice_Bus_Bar.value());
    o.array("Sys_Ut_Bar", {c.Sys_Ut_Bar.value(), c.Sys_Ut_Bar.max()});
    o.field("Util_Label", c.Util_Label);
    o.stringArray("messages", dialogs_.texts());
}

int replayLines(const CommonOptions& opts, std::istream& in)
{
    Session session(opts);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = trimBlanks(raw);
        if (line.empty() || line[0] == '#')
            continue;
        if (!session.run(line)) {
            std::cerr << "okvcalc: line " << lineNo << ": unknown action '" << line << "'\n";
            return 2;
        }
    }
    session.printState(std::cout);
    return 0;
}

} // namespace

int runReplay(const Args& args)
{
    CommonOptions opts;
    if (auto why = parseOptions(args, opts)) {
        std::cerr << "okvcalc: " << *why << "\n";
        return 2;
    }
    if (opts.rest.size() > 1) {
        std::cerr << "usage: okvcalc replay [SCRIPT|-]\n";
        return 2;
    }
    if (opts.rest.empty() || opts.rest[0] == "-")
        return replayLines(opts, std::cin);
    std::ifstream f(opts.rest[0], std::ios::binary);
    if (!f) {
        std::cerr << "okvcalc: cannot read " << opts.rest[0] << "\n";
        return 1;
    }
    return replayLines(opts, f);
}

int runEvaluate(const Args& args)
{
    CommonOptions opts;
    if (parseOptions(args, opts) || opts.rest.size() != 1) {
        std::cerr << "usage: okvcalc evaluate FILE.okv\n";
        return 2;
    }
    if (!std::ifstream(opts.rest[0], std::ios::binary)) {
        std::cerr << "okvcalc: cannot read " << opts.rest[0] << "\n";
        return 1;
    }
    std::istringstream script("open " + opts.rest[0]);
    return replayLines(opts, script);
}

} // namespace okv::cli
