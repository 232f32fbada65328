// okvcalc summary: the system summary of a configuration file, its paragraphs
// one a line, and optionally the report as an RTF file.

#include "cli/commands.h"
#include "mainwindow/resource_calculator.h"
#include "platform/dialog_port.h"
#include "platform/error.h"
#include "platform/rtf_writer.h"
#include "reports/summary.h"

#include <fstream>
#include <iostream>
#include <optional>

namespace okv::cli {

namespace {

struct SummaryOptions {
    Language language = Language::English;
    Region region = Region::Europe;
    std::optional<std::string> rtf;
    std::vector<std::string> files;
};

int usageError(const std::string& why)
{
    if (!why.empty())
        std::cerr << "okvcalc: " << why << '\n';
    std::cerr << "usage: okvcalc [--lang en|fr] [--region europe|mea|marlow|brigand|nz] summary FILE.okv [--rtf OUT.rtf]\n";
    return 2;
}

// Nothing when the arguments are good; otherwise the usage error's text.
std::optional<std::string> parse(const Args& args, SummaryOptions& o)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool takesValue = a == "--lang" || a == "--region" || a == "--rtf";
        if (!takesValue) {
            if (a.size() > 1 && a[0] == '-')
                return "unknown option '" + a + "'";
            o.files.push_back(a);
            continue;
        }
        if (i + 1 >= args.size())
            return a + " needs a value";
        const std::string& v = args[++i];
        if (a == "--rtf") {
            o.rtf = v;
        } else if (a == "--lang") {
            if (v != "en" && v != "fr")
                return "unknown language '" + v + "' (en, fr)";
            o.language = v == "en" ? Language::English : Language::French;
        } else {
            const auto r = regionByCliName(v);
            if (!r)
                return "unknown region '" + v + "' (europe, mea, marlow, brigand, nz)";
            o.region = *r;
        }
    }
    if (o.files.size() != 1)
        return std::string(o.files.empty() ? "no configuration file given" : "one configuration file only");
    return std::nullopt;
}

} // namespace

int runSummary(const Args& args)
{
    SummaryOptions o;
    if (auto why = parse(args, o))
        return usageError(*why);
    const std::string& file = o.files.front();
    if (!std::ifstream(file, std::ios::binary)) {
        std::cerr << "okvcalc: cannot read " << file << '\n';
        return 1;
    }

    RecordingDialogPort dialogs;
    ResourceCalculator model(dialogs);
    // As at program start: the region (which starts over), then the language.
    model.selectRegion(o.region);
    if (o.language == Language::French)
        model.Fren_LangClick();
    try {
        model.ReadConfigFile(file);
    } catch (const Error& e) {
        std::cerr << "okvcalc: " << e.what() << '\n';
        return 1;
    }
    // Refusals met while loading, as the message boxes would have shown them.
    for (const auto& text : dialogs.texts())
        std::cerr << "okvcalc: message: " << text << '\n';

    const RichText report = buildSummary(model, model.language());
    std::cout << report.plainText() << std::flush;
    if (o.rtf) {
        try {
            saveRtf(report, *o.rtf);
        } catch (const Error& e) {
            std::cerr << "okvcalc: " << e.what() << '\n';
            return 1;
        }
    }
    return 0;
}

} // namespace okv::cli
