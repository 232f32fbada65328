#pragma once
// Running a program from a test as a user runs it in a shell: its exit
// status, and its standard output and standard error kept apart.

#include "tests/support/temp_dir.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace okv::test {

// A word for the shell, in single quotes.
inline std::string shellQuoted(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct CommandRun {
    int status = -1; // the exit status, -1 when the program did not exit
    std::string out;
    std::string err;
};

inline CommandRun runCommand(const std::string& shellCommand, const std::string& input = "")
{
    TempDir tmp;
    const std::string in = tmp.file("stdin"), out = tmp.file("stdout"), err = tmp.file("stderr");
    writeFile(in, input);
    const std::string cmd =
        "{ " + shellCommand + "; } < " + shellQuoted(in) + " > " + shellQuoted(out) + " 2> " + shellQuoted(err);
    const int st = std::system(cmd.c_str());
    CommandRun r;
    r.status = st != -1 && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.out = readFile(out);
    r.err = readFile(err);
    return r;
}

// okvcalc with its arguments as the shell reads them.
inline CommandRun okvcalcRun(const std::string& args, const std::string& input = "")
{
    return runCommand(shellQuoted(OKVCALC_PATH) + " " + args, input);
}

} // namespace okv::test
