// okvcalc replay and evaluate: user actions on the main window's model, then
// the state as JSON.

#include "cli/commands.h"
#include "cli/json_out.h"
#include "calculator/figures.h"
#include "cli/input.h"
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

// Owns the dialog port and the model for one run. dialogs_ is declared before model_, so it is
// constructed first and the model is given a port that already exists.
class Session {
public:
    explicit Session(const CommonOptions& o) : model_(dialogs_) { applyStart(model_, o); }

    // Runs one line; false when the line is not an action.
    bool run(const std::string& line)
    {
        // An okv::Error counts as a handled action: its text is recorded like a message box and
        // later appears under "messages".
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
        // text() and index() are called on a non-const Configuration, hence the cast on the
        // model's own configuration.
        auto& inputs = const_cast<Configuration&>(c);
        for (int i = 0; i < InputCount; ++i) {
            const Input input = static_cast<Input>(i);
            if (isEditInput(input))
                in.field(inputName(input), inputs.text(input));
            else
                in.field(inputName(input), inputs.index(input));
        }
    }
    // A run of consecutive Spin figures shares one "simultaneous" object; any other figure ends
    // the run, so a later run opens another object under the same key.
    std::optional<JsonObject> simultaneous;
    for (int i = 0; i < StateFigureCount; ++i) {
        const Figure f = figure(c, static_cast<FigureId>(i));
        const std::string_view name = figureName(f.id);
        if (f.kind == FigureKind::Spin) {
            if (!simultaneous)
                simultaneous.emplace(o.object("simultaneous"));
            // Each spin figure is printed as [value, max, percent].
            simultaneous->array(name, {f.value, f.max, f.percent});
            continue;
        }
        simultaneous.reset();
        switch (f.kind) {
        case FigureKind::Number:
        case FigureKind::Gauge: o.field(name, f.value); break;
        case FigureKind::Text: o.field(name, f.text); break;
        // Every kind not listed above is printed as [value, max].
        default: o.array(name, {f.value, f.max}); break;
        }
    }
    o.stringArray("messages", dialogs_.texts());
}

// A script line longer than this is not a user action (a path, a typed text
// and a list of selections all fit many times over).
constexpr std::size_t MaxLineLength = 64 * 1024;

int replayLines(const CommonOptions& opts, std::istream& in, const std::string& source)
{
    Session session(opts);
    std::string raw;
    int lineNo = 0;
    for (;;) {
        const LineRead r = readLine(in, raw, MaxLineLength);
        if (r == LineRead::End)
            break;
        // The count is taken before the length check, so a too-long line is reported with its own
        // number.
        ++lineNo;
        if (r == LineRead::TooLong)
            return fail(source, "line " + std::to_string(lineNo) + ": longer than " + std::to_string(MaxLineLength) +
                                    " bytes",
                        2);
        const std::string line = trimBlanks(raw);
        // Lines that are blank after trimming, or that start with '#', are skipped but still
        // counted.
        if (line.empty() || line[0] == '#')
            continue;
        try {
            if (!session.run(line))
                return fail(source, "line " + std::to_string(lineNo) + ": unknown action '" + line + "'", 2);
        } catch (const UsageError& e) {
            return fail(source, "line " + std::to_string(lineNo) + ": " + e.what(), 2);
        }
    }
    // bad() separates a read failure from the ordinary end of input.
    if (in.bad())
        return fail(source, "cannot be read");
    // The state is printed only when every line has run; any refused line returns early, with no
    // JSON.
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
    // With no argument or with "-", standard input is read, and "-" names the source in messages.
    if (opts.rest.empty() || opts.rest[0] == "-")
        return replayLines(opts, std::cin, "-");
    const std::string& script = opts.rest[0];
    if (auto why = unreadable(script))
        return fail(script, *why);
    std::ifstream f(script, std::ios::binary);
    if (!f)
        return fail(script, "cannot be read");
    return replayLines(opts, f, script);
}

int runEvaluate(const Args& args)
{
    CommonOptions opts;
    // An option error and a wrong argument count print the same usage line.
    if (parseOptions(args, opts) || opts.rest.size() != 1) {
        std::cerr << "usage: okvcalc evaluate FILE.okv\n";
        return 2;
    }
    const std::string& file = opts.rest[0];
    if (auto why = unreadable(file))
        return fail(file, *why);
    // evaluate is a replay of the single line "open FILE", so it prints the state just after
    // opening.
    std::istringstream script("open " + file);
    return replayLines(opts, script, file);
}

} // namespace okv::cli
