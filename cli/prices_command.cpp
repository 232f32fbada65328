// okvcalc prices [--settings DIR]: the saved-pricing editor's grid as the
// editor fills it on activation, one catalog entry a line, five fields
// separated by tabs. Nothing is written.

#include "cli/commands.h"
#include "cli/options.h"
#include "partslist/catalog.h"
#include "platform/dialog_port.h"
#include "pricing/price_editor.h"

#include <cstdlib>
#include <iostream>

namespace okv::cli {

namespace {

int usageError(const std::string& why)
{
    std::cerr << "okvcalc: " << why << '\n' << "usage: okvcalc [--lang en|fr] prices [--settings DIR]\n";
    return 2;
}

// A field as printed: a tab, CR or LF inside it (possible only in a
// hand-edited settings file) shows as a space, so every line has five fields.
void appendField(std::string& out, std::string_view field)
{
    for (char c : field)
        out += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
}

} // namespace

int runPrices(const Args& args)
{
    CommonOptions o;
    if (auto why = parseOptions(args, o, {"--settings"}))
        return usageError(*why);
    if (!o.rest.empty())
        return usageError(o.rest.front().starts_with("-") ? "unknown option '" + o.rest.front() + "'"
                                                          : "unexpected argument '" + o.rest.front() + "'");
    if (auto dir = o.values.find("--settings"); dir != o.values.end())
        ::setenv("OKV_SETTINGS_DIR", dir->second.c_str(), 1);

    RecordingDialogPort dialogs;
    PriceEditor editor(dialogs);
    editor.FormActivate(o.language);
    std::string out;
    for (int r = 1; r <= CatalogDefinedCount; ++r) {
        for (int c = 0; c < PriceEditor::ColCount; ++c) {
            if (c)
                out += '\t';
            appendField(out, editor.Cells(c, r));
        }
        out += '\n';
    }
    std::cout << out << std::flush;
    return 0;
}

} // namespace okv::cli
