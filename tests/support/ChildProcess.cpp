/*
 * Starts a helper with fork and execvp, joined to the test by two close-on-exec pipes: the parent
 * keeps the write end of the child's standard input and the read end of its standard output.
 * ReadLine gathers what poll and read return in pending_ until a newline arrives or the deadline
 * passes. The destructor closes both ends before SIGTERM and waitpid.
 */
#include "tests/support/ChildProcess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

ChildProcess::ChildProcess(const std::vector<std::string>& argv)
{
    int out[2], in[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return;
    if (pipe2(in, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return;
    }
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const pid_t test = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // Killed when the test ends, whatever ends it (a crash, a kill at a
        // time-out): its input reaches end-of-file only when no other process
        // holds the pipe's other end.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != test)
            _exit(127);
        // Descriptors made by dup2 lack close-on-exec, so standard input and output survive execvp
        // while the originals close.
        dup2(out[1], STDOUT_FILENO);
        dup2(in[0], STDIN_FILENO);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(out[1]);
    close(in[0]);
    input_ = in[1];
    output_ = out[0];
}

ChildProcess::~ChildProcess()
{
    if (input_ >= 0)
        close(input_);
    if (output_ >= 0)
        close(output_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

bool ChildProcess::ReadLine(std::string& line, double seconds)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return true;
        }
        // The time left is computed again on each pass, so several partial reads still share one
        // deadline; under 1 ms left counts as none.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd wait{output_, POLLIN, 0};
        if (output_ < 0 || left.count() <= 0 || poll(&wait, 1, int(left.count())) <= 0)
            return false;
        char buffer[4096];
        const ssize_t got = read(output_, buffer, sizeof buffer);
        // At end-of-file (0), any partial line stays in pending_ and is never returned.
        if (got <= 0)
            return false;
        pending_.append(buffer, std::size_t(got));
    }
}
