/*
 * Checks input paths and reads bounded lines. unreadable tries stat, then rejects directories,
 * then asks access for read permission, so the first failing step gives the message. readLine
 * pulls bytes from the stream buffer one at a time, bypassing formatted input.
 */
#include "cli/input.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace okv::cli {

std::optional<std::string> unreadable(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::string("cannot be read (") + std::strerror(errno) + ")";
    if (S_ISDIR(st.st_mode))
        return std::string("cannot be read (") + std::strerror(EISDIR) + ")";
    if (::access(path.c_str(), R_OK) != 0)
        return std::string("cannot be read (") + std::strerror(errno) + ")";
    return std::nullopt;
}

int fail(const std::string& file, const std::string& message, int status)
{
    std::cerr << "okvcalc: " << file << ": " << message << '\n';
    return status;
}

LineRead readLine(std::istream& in, std::string& line, std::size_t limit)
{
    line.clear();
    std::streambuf* buf = in.rdbuf();
    bool any = false;
    for (;;) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            break;
        }
        any = true;
        if (c == '\n')
            break;
        // Checked before storing, so a line of exactly limit bytes is accepted; the next byte that
        // is not LF returns TooLong, e.g. limit 3 with abcd. A CR counts toward the limit.
        if (line.size() >= limit)
            return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return any ? LineRead::Line : LineRead::End;
}

} // namespace okv::cli
