/*
 * Parses --lang, --region and a command's own valued options in any position, then applies them to
 * a ResourceCalculator, region first, before reading a configuration file.
 */
#include "cli/options.h"

#include "cli/input.h"
#include "platform/error.h"

namespace okv::cli {

std::optional<std::string> parseOptions(const Args& args, CommonOptions& out, std::initializer_list<const char*> valued)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool own = false;
        for (const char* v : valued)
            own = own || a == v;
        // Anything not a known option, including unknown dashed words, goes to rest for the
        // command to judge; a repeated option keeps its last value.
        if (a != "--lang" && a != "--region" && !own) {
            out.rest.push_back(a);
            continue;
        }
        if (i + 1 >= args.size())
            return a + " needs a value";
        const std::string& v = args[++i];
        if (own) {
            out.values[a] = v;
        } else if (a == "--lang") {
            if (v != "en" && v != "fr")
                return "unknown language '" + v + "' (en, fr)";
            out.language = v == "en" ? Language::English : Language::French;
        } else {
            const auto r = regionByCliName(v);
            if (!r)
                return "unknown region '" + v + "' (europe, mea, marlow, brigand, nz)";
            out.region = *r;
        }
    }
    return std::nullopt;
}

void applyStart(ResourceCalculator& model, const CommonOptions& o)
{
    model.selectRegion(o.region);
    if (o.language == Language::French)
        model.Fren_LangClick();
}

std::optional<int> openConfiguration(ResourceCalculator& model, const CommonOptions& o, const std::string& file)
{
    // Checked before applyStart, so an unreadable file leaves the model as it was; a read failure
    // after that returns status 1 with the Error's text.
    if (auto why = unreadable(file))
        return fail(file, *why);
    applyStart(model, o);
    try {
        model.ReadConfigFile(file);
    } catch (const Error& e) {
        return fail(file, e.what());
    }
    return std::nullopt;
}

} // namespace okv::cli
