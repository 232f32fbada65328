// okvcalc summary: the system summary of a configuration file, its paragraphs
// one a line, and optionally the report as an RTF file.

#include "cli/commands.h"
#include "cli/input.h"
#include "cli/options.h"
#include "state/resource_calculator.h"
#include "platform/dialog_port.h"
#include "platform/error.h"
#include "platform/rtf_writer.h"
#include "reports/summary.h"

#include <iostream>
#include <optional>

namespace okv::cli {

namespace {

int usageError(const std::string& why)
{
    if (!why.empty())
        std::cerr << "okvcalc: " << why << '\n';
    std::cerr << "usage: okvcalc [--lang en|fr] [--region europe|mea|marlow|brigand|nz] summary FILE.okv [--rtf OUT.rtf]\n";
    return 2;
}

} // namespace

int runSummary(const Args& args)
{
    CommonOptions o;
    if (auto why = parseOptions(args, o, {"--rtf"}))
        return usageError(*why);
    for (const auto& a : o.rest)
        if (a.size() > 1 && a[0] == '-')
            return usageError("unknown option '" + a + "'");
    if (o.rest.size() != 1)
        return usageError(o.rest.empty() ? "no configuration file given" : "one configuration file only");
    const std::string& file = o.rest.front();
    RecordingDialogPort dialogs;
    ResourceCalculator model(dialogs);
    if (auto status = openConfiguration(model, o, file))
        return *status;
    // Refusals met while loading, as the message boxes would have shown them.
    for (const auto& text : dialogs.texts())
        std::cerr << "okvcalc: message: " << text << '\n';

    const RichText report = buildSummary(model, model.language());
    std::cout << report.plainText() << std::flush;
    if (auto rtf = o.values.find("--rtf"); rtf != o.values.end()) {
        try {
            saveRtf(report, rtf->second);
        } catch (const Error& e) {
            return fail(rtf->second, e.what());
        }
    }
    return 0;
}

} // namespace okv::cli
