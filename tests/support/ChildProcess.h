// A helper process of a test (a local server, say). Its standard input is a
// pipe this object holds, so the helper sees end-of-file when the test ends;
// and it is killed when the thread that started it ends, however it ends, so
// start it from the test's own thread. Its standard output is read line by
// line.
#pragma once

#include "tests/support/Patience.h"

#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess
{
public:
    // Starts argv[0], searched on PATH, with these arguments.
    explicit ChildProcess(const std::vector<std::string>& argv);
    // Closes its input, then terminates it and waits for it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    // The next line of its output, without the line end; false at the end of
    // its output or when no whole line came within `seconds`.
    bool ReadLine(std::string& line, double seconds = PatienceSeconds);

private:
    pid_t pid_ = -1;
    int input_ = -1;  // the helper's standard input
    int output_ = -1; // the helper's standard output
    std::string pending_; // read, not yet returned
};
