#pragma once
// Input files of okvcalc: whether a path can be read at all, the one form of
// its error messages ("okvcalc: FILE: message"), and lines read with a bound
// so that an endless input (/dev/zero) cannot take the memory.

#include <cstddef>
#include <istream>
#include <optional>
#include <string>

namespace okv::cli {

// Nothing when `path` names a file okvcalc can read (a regular file, or a
// device or pipe read as a stream); otherwise why it cannot.
std::optional<std::string> unreadable(const std::string& path);

// Prints "okvcalc: FILE: message" on standard error and returns `status`.
int fail(const std::string& file, const std::string& message, int status = 1);

enum class LineRead { Line, End, TooLong };
// The next line without its line end (LF, or CR LF). TooLong once a line
// passes `limit` bytes; nothing more is read then.
LineRead readLine(std::istream& in, std::string& line, std::size_t limit);

} // namespace okv::cli
