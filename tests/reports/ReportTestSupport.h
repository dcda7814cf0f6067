// Helpers of the report tests: scratch files and the independent tools
// (tidy, xmllint, qpdf, poppler) that judge the written reports.
#pragma once

#include <string>

struct CommandResult
{
    int status;         // exit status of the command
    std::string output; // standard output and standard error together
};

// Runs a shell command line and collects what it prints.
CommandResult RunCommand(const std::string& command);

// A fresh path for a scratch file of the given name in a folder of this test run.
std::string ScratchPath(const std::string& name);

std::string ReadFileBytes(const std::string& path);

// The path in single quotes for the shell.
std::string ShellQuote(const std::string& path);
