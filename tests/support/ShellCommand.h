// The independent tools a test runs through the shell (GDAL, xmllint, qpdf,
// poppler, Python): what a command line printed and how it ended.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct CommandResult
{
    int status;         // the exit status; -1 when the shell could not start or the command was killed
    std::string output; // what it printed
};

// Where the command line's standard error goes: into the output after its
// standard output, or on to the test's own standard error.
enum class CommandErrors { Collected, Passed };

inline CommandResult RunCommand(const std::string& command, CommandErrors errors = CommandErrors::Collected)
{
    CommandResult result{-1, {}};
    FILE* pipe = popen((errors == CommandErrors::Collected ? command + " 2>&1" : command).c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, count);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The text in single quotes, for the shell.
inline std::string ShellQuote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
