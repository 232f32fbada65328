// okvcalc replay and evaluate: user actions on the main window's model, then
// the state as JSON.

#include "cli/commands.h"
#include "cli/json_out.h"
#include "calculator/figures.h"
#include "cli/options.h"
#include "cli/replay_actions.h"
#include "state/resource_calculator.h"
#include "platform/dialog_port.h"
#include "platform/error.h"

#include <fstream>
#include <iostream>
#include <optional>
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
    o.field("language", model_.Eng_Lang() ? "en" : "fr");
    o.field("region", regionCliName(model_.region()));
    {
        JsonObject in = o.object("inputs");
        auto& inputs = const_cast<Configuration&>(c);
        for (int i = 0; i < InputCount; ++i) {
            const Input input = static_cast<Input>(i);
            if (isEditInput(input))
                in.field(inputName(input), inputs.text(input));
            else
                in.field(inputName(input), inputs.index(input));
        }
    }
    std::optional<JsonObject> simultaneous;
    for (int i = 0; i < StateFigureCount; ++i) {
        const Figure f = figure(c, static_cast<FigureId>(i));
        const std::string_view name = figureName(f.id);
        if (f.kind == FigureKind::Spin) {
            if (!simultaneous)
                simultaneous.emplace(o.object("simultaneous"));
            simultaneous->array(name, {f.value, f.max, f.percent});
            continue;
        }
        simultaneous.reset();
        switch (f.kind) {
        case FigureKind::Number:
        case FigureKind::Gauge: o.field(name, f.value); break;
        case FigureKind::Text: o.field(name, f.text); break;
        default: o.array(name, {f.value, f.max}); break;
        }
    }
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
