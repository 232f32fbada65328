#include "cli/commands.h"

#include <cstring>
#include <iostream>

namespace {

struct Command {
    const char* name;
    int (*run)(const okv::cli::Args&);
};

// One line a command.
const Command commands[] = {
    {"replay", okv::cli::runReplay},
    {"evaluate", okv::cli::runEvaluate},
    {"summary", okv::cli::runSummary},
    {"parts-list", okv::cli::runPartsList},
    {"xls-write", okv::cli::runXlsWrite},
    {"xls-dump", okv::cli::runXlsDump},
    {"import-prices", okv::cli::runImportPrices},
    {"prices", okv::cli::runPrices},
};

int usage()
{
    std::cerr << "usage: okvcalc [--lang en|fr] [--region europe|mea|marlow|brigand|nz] COMMAND [ARGS...]\n"
                 "commands:";
    for (const auto& c : commands)
        if (c.name)
            std::cerr << ' ' << c.name;
    std::cerr << '\n';
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    okv::cli::Args args(argv + 1, argv + argc);
    // The command is the first argument that is not an option or an option's value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--lang" || a == "--region") {
            ++i;
            continue;
        }
        for (const auto& c : commands) {
            if (c.name && a == c.name) {
                okv::cli::Args rest(args.begin(), args.begin() + static_cast<long>(i));
                rest.insert(rest.end(), args.begin() + static_cast<long>(i) + 1, args.end());
                return c.run(rest);
            }
        }
        return usage();
    }
    return usage();
}
