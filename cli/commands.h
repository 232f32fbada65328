#pragma once
// The commands of okvcalc. Each takes the arguments after its name and
// returns the exit status: 0 success, 1 input could not be read, 2 usage error.

#include <string>
#include <vector>

namespace okv::cli {

using Args = std::vector<std::string>;

int runReplay(const Args& args);
int runEvaluate(const Args& args);
int runSummary(const Args& args);
int runPartsList(const Args& args);
int runXlsWrite(const Args& args);
int runXlsDump(const Args& args);
int runImportPrices(const Args& args);
int runPrices(const Args& args);

} // namespace okv::cli
