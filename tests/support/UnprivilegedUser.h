// Runs part of a test as a user whom file permissions bind. CI runs as root,
// whom no permission stops: there the part runs in a child process that
// has become the user "nobody". Elsewhere the test's own user is bound
// already, and the part runs in this process.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

namespace unprivileged {

// The user and group ids of "nobody" on Debian.
constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;

// Whether the part runs as another user, whose files a test makes with
// chown: true when this process is root.
inline bool SwitchesUser()
{
    return geteuid() == 0;
}

// The report of `part` (empty when all went as it should), or nothing when
// root cannot become another user here; `why` then says so.
inline std::optional<std::string> Run(const std::function<std::string()>& part, std::string& why)
{
    if (!SwitchesUser())
        return part();
    int report[2];
    if (pipe(report) != 0) {
        why = "no pipe to the child";
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        std::string text = "\x01"; // cannot switch
        if (setgroups(0, nullptr) == 0 && setgid(NoGroup) == 0 && setuid(Nobody) == 0 && geteuid() == Nobody)
            text = part();
        for (size_t done = 0; done < text.size();) {
            const ssize_t n = write(report[1], text.data() + done, text.size() - done);
            if (n <= 0)
                break;
            done += size_t(n);
        }
        _exit(0); // no destructor of the test process runs twice
    }
    close(report[1]);
    std::string text;
    char block[4096];
    for (ssize_t n; (n = read(report[0], block, sizeof block)) > 0;)
        text.append(block, size_t(n));
    close(report[0]);
    int status = 0;
    if (child < 0) {
        why = "no child process";
        return std::nullopt;
    }
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return "the part run as nobody ended abnormally\n" + text;
    if (text == "\x01") {
        why = "root cannot become the user nobody here";
        return std::nullopt;
    }
    return text;
}

} // namespace unprivileged
