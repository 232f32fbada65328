#pragma once
// An error no operation handles itself: it travels to the caller's error
// handling or to the program's top-level handler, which shows its text.

#include <stdexcept>
#include <string>

namespace okv {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& text) : std::runtime_error(text) {}
};

} // namespace okv
