#pragma once
// Configuration files (*.okv): section "Configuration", the sixteen inputs.
// Saving is one atomic rewrite of the file (other sections and keys stay as
// they were); opening reads the file once, starts over and feeds each stored
// value through its input's operations in the loading order.

#include <string>
#include <utility>
#include <vector>

namespace okv {

class Configuration;

// The sixteen keys with the values a save would write now, in file order.
// Two configurations that give the same values are the same file.
std::vector<std::pair<std::string, std::string>> configFileValues(const Configuration& c);

// okv::Error "Unable to write to <path>" when the file cannot be written; the
// old file is then intact.
void writeConfigFile(const Configuration& c, const std::string& path);

// okv::Error, before anything changes, when the file is there but cannot be a
// configuration (a folder, unreadable, larger than any settings file). A
// missing file reads as empty: every key at its default.
void readConfigFile(Configuration& c, const std::string& path);

} // namespace okv
