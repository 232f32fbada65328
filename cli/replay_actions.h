#pragma once
// User actions on the main window's model written as text lines, one action
// a line: "Dig_Sets=40", "VM_Chans=5,8,3", "IP_Sets_SpinEdit+2", "restart",
// "region mea", "lang fr", "open PATH", "save PATH". Used by okvcalc replay
// and by the tests.

#include <stdexcept>
#include <string>

namespace okv {

class ResourceCalculator;

// A line that names an action but asks for more than the control can do
// (more arrow steps than its greatest maximum).
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs one action (already trimmed). False when the line is not an action;
// UsageError for an action beyond its control. Errors of the operations
// (okv::Error) pass through.
bool runAction(ResourceCalculator& model, const std::string& line);

std::string trimBlanks(const std::string& s);

} // namespace okv
