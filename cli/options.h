#pragma once
// The options every okvcalc command over the calculator takes: --lang and
// --region, applied as at program start (the region first, then the language).

#include "cli/commands.h"
#include "state/resource_calculator.h"

#include <map>
#include <optional>
#include <string>

namespace okv::cli {

struct CommonOptions {
    Language language = Language::English;
    Region region = Region::Europe;
    std::map<std::string, std::string> values; // the command's own options with a value
    std::vector<std::string> rest;             // everything else, in order
};

// Reads the arguments; `valued` names the command's own options that take a
// value. Nothing when they are good, otherwise the usage error's text.
std::optional<std::string> parseOptions(const Args& args, CommonOptions& out,
                                        std::initializer_list<const char*> valued = {});

// The region (which starts over), then the language.
void applyStart(ResourceCalculator& model, const CommonOptions& o);

// The program's start, then the configuration file opened: nothing when it
// was read, otherwise the exit status, its message printed.
std::optional<int> openConfiguration(ResourceCalculator& model, const CommonOptions& o, const std::string& file);

} // namespace okv::cli
