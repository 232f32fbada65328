/*
 * Finds the command among the arguments and runs it with every other argument, so global options
 * may come before it and are passed on. Help and version are answered only when met before the
 * command; any other argument before it that is not --lang, --region or their value ends in the
 * usage text and status 2.
 */
#include "cli/commands.h"
#include "platform/version.h"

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

void printUsage(std::ostream& out)
{
    out << "usage: okvcalc [--lang en|fr] [--region europe|mea|marlow|brigand|nz] COMMAND [ARGS...]\n"
           "commands:";
    for (const auto& c : commands)
        if (c.name)
            out << ' ' << c.name;
    out << '\n';
}

int usage()
{
    printUsage(std::cerr);
    return 2;
}

// --help and --version, before the command: the answer on standard output.
int help()
{
    std::cout << "okvcalc: the OKV 3.0 Resource Calculator on the command line.\n";
    printUsage(std::cout);
    std::cout << "options:\n"
                 "  --lang en|fr       the language of texts and messages (en)\n"
                 "  --region NAME      the sales region, applied first (europe)\n"
                 "  -h, --help         show this help and exit\n"
                 "  --version          show the version and exit\n";
    return 0;
}

int version()
{
    std::cout << "okvcalc " << okv::Version << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    okv::cli::Args args(argv + 1, argv + argc);
    // The command is the first argument that is not an option or an option's value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h")
            return help();
        if (a == "--version")
            return version();
        // Skips the option's value, so okvcalc --lang fr summary a.okv runs summary with --lang,
        // fr and a.okv; a trailing --lang with no value ends the loop and prints usage.
        if (a == "--lang" || a == "--region") {
            ++i;
            continue;
        }
        for (const auto& c : commands) {
            if (c.name && a == c.name) {
                // Rebuilt without the command name: the arguments before it, then those after it,
                // in order.
                okv::cli::Args rest(args.begin(), args.begin() + static_cast<long>(i));
                rest.insert(rest.end(), args.begin() + static_cast<long>(i) + 1, args.end());
                return c.run(rest);
            }
        }
        return usage();
    }
    return usage();
}
