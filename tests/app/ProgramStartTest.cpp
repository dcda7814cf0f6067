// The real program started where it cannot run, or cannot run whole. With no
// display to open (an ssh session without X forwarding, a text console, a
// Wayland session without XWayland) it says why on stderr and ends with
// status 1, never with a crash. Without a writable configuration folder or
// without its data files it starts, says what it could not do in a box, and
// ends normally when closed. Under a limit on file size it runs, and a save
// past the limit says that it failed; in a small memory cgroup it shows a
// site file of a huge name and runs on. The binary runs under openbox on a
// display of its own (tests/app/ProgramStart.cmake); the display cases drive
// the program with xdotool.
#include "tests/support/LimitedCgroup.h"
#include "tests/support/Patience.h"
#include "tests/support/Sanitizers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome
{
    bool exited = false; // ended by exit, not by a signal or the test's kill
    int status = -1;     // its exit status when it exited
    int signal = 0;      // the signal that ended it, if one did
    std::string errors;  // what it wrote on stderr
};

struct Environment
{
    std::vector<std::string> unset; // names taken out
    std::vector<std::string> set;   // NAME=VALUE, replacing any of that name
};

std::vector<std::string> ChildEnvironment(const Environment& changes)
{
    auto named = [](const std::string& entry, const std::string& name) {
        return entry.compare(0, name.size() + 1, name + "=") == 0;
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool drop = false;
        for (const std::string& name : changes.unset)
            drop = drop || named(entry, name);
        for (const std::string& assignment : changes.set)
            drop = drop || named(entry, assignment.substr(0, assignment.find('=')));
        if (!drop)
            env.push_back(entry);
    }
    env.insert(env.end(), changes.set.begin(), changes.set.end());
    return env;
}

// A fresh folder of this test under the temporary folder, removed with it.
class Scratch
{
public:
    Scratch()
    {
        std::string pattern = (fs::temp_directory_path() / "kestrilon-start.XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~Scratch()
    {
        std::error_code ignored;
        if (!path.empty())
            fs::remove_all(path, ignored);
    }
    fs::path path;
};

// Limits on the program's process, set between fork and exec.
struct Limits
{
    rlim_t fileSize = RLIM_INFINITY; // bytes any file it writes may hold
};

// Runs the program with the test's environment so changed, calls `meanwhile`
// while it runs, and waits for it to end; one that outlives the patience of
// the tests is killed. `beforeStart` runs in the program's process before
// the program itself, and returns false where it cannot start it.
Outcome RunProgram(const std::string& program, const Environment& changes,
            const std::function<void()>& meanwhile = {}, const Limits& limits = {},
            const std::function<bool()>& beforeStart = {})
{
    Scratch scratch;
    const std::string errorsFile = (scratch.path / "stderr").string();
    const std::vector<std::string> env = ChildEnvironment(changes);
    std::vector<char*> envp;
    for (const std::string& entry : env)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

    Outcome outcome;
    const pid_t child = fork();
    if (child < 0)
        return outcome;
    if (child == 0) {
        if (!std::freopen(errorsFile.c_str(), "w", stderr) || !std::freopen("/dev/null", "w", stdout)
            || (beforeStart && !beforeStart()))
            _exit(127);
        // The program starts with a signal's default action, as from a shell:
        // one the test ignored would stay ignored in the program and hide
        // what the program does of its own.
        const rlimit fileSize{limits.fileSize, limits.fileSize};
        if (std::signal(SIGXFSZ, SIG_DFL) == SIG_ERR
            || (limits.fileSize != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &fileSize) != 0))
            _exit(127);
        execve(argv[0], argv, envp.data());
        _exit(127);
    }
    if (meanwhile)
        meanwhile();
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(PatienceSeconds);
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        ADD_FAILURE() << program << " did not end";
    } else if (WIFEXITED(status)) {
        outcome.exited = true;
        outcome.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.signal = WTERMSIG(status);
    }
    std::ifstream errors(errorsFile);
    outcome.errors.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
    return outcome;
}

const std::string Program = KESTRILON_PROGRAM;

// No display reachable, and DBus left alone (the program never gets that far).
Environment WithoutDisplay(std::vector<std::string> set = {})
{
    return {{"DISPLAY", "WAYLAND_DISPLAY"}, std::move(set)};
}

// The window with exactly this title, once it is shown; empty when none came
// within `seconds`. xdotool is asked again when it ends without one before
// then: on a busy machine its search can end at once, its display not ready.
std::string WaitForWindow(const std::string& title, int seconds = PatienceSeconds)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    std::string id;
    for (auto left = deadline - Clock::now(); id.empty() && left > std::chrono::seconds(0);
         left = deadline - Clock::now()) {
        const std::string command = "timeout " +
                                    std::to_string(std::chrono::ceil<std::chrono::seconds>(left).count()) +
                                    " xdotool search --sync --onlyvisible --name '^" + title + "$' 2>/dev/null";
        if (FILE* out = popen(command.c_str(), "r")) {
            char line[64] = {};
            if (std::fgets(line, sizeof line, out))
                id = line;
            pclose(out);
        }
        if (id.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    while (!id.empty() && (id.back() == '\n' || id.back() == ' '))
        id.pop_back();
    return id;
}

// Gives the window the keyboard and presses the keys, as a user would.
bool PressIn(const std::string& window, const std::string& keys)
{
    const std::string command = "xdotool windowactivate --sync " + window + " key --clearmodifiers " + keys;
    return std::system(command.c_str()) == 0;
}

// Closes the main window with its menu's key.
void CloseMainWindow()
{
    const std::string main = WaitForWindow("Kestrilon");
    ASSERT_FALSE(main.empty()) << "no main window";
    EXPECT_TRUE(PressIn(main, "alt+F4"));
}

// Answers the box with this title with Enter; false when none came.
bool AnswerBox(const std::string& title)
{
    const std::string box = WaitForWindow(title);
    if (box.empty())
        return false;
    EXPECT_TRUE(PressIn(box, "Return"));
    return true;
}

// The first line that xdotool prints for these arguments; nothing when it fails.
std::optional<std::string> AskXdotool(const std::string& arguments)
{
    FILE* out = popen(("xdotool " + arguments + " 2>/dev/null").c_str(), "r");
    if (!out)
        return std::nullopt;
    char text[256] = {};
    std::string line = std::fgets(text, sizeof text, out) ? text : "";
    if (pclose(out) != 0)
        return std::nullopt;
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

// Answers GTK's question before a file is replaced (a box without a title,
// Replace its default button) with Enter; false when none came.
bool ConfirmReplace()
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(PatienceSeconds);
    while (Clock::now() < deadline) {
        const auto active = AskXdotool("getactivewindow");
        const auto name = active ? AskXdotool("getwindowname " + *active) : std::nullopt;
        if (name && name->empty()) {
            EXPECT_TRUE(PressIn(*active, "Return"));
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Saves the report as a user would: File > Save Report..., the path typed
// into the save dialog, and the old file replaced.
// `path` as typed in the save dialog's location entry.
void SaveReport(const std::string& path)
{
    const std::string main = WaitForWindow("Kestrilon");
    ASSERT_FALSE(main.empty()) << "no main window";
    ASSERT_TRUE(PressIn(main, "alt+f"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the menu opens
    ASSERT_EQ(std::system("xdotool key r"), 0);
    const std::string dialog = WaitForWindow("Save Calculation Report As ...");
    ASSERT_FALSE(dialog.empty()) << "no save dialog";
    ASSERT_TRUE(PressIn(dialog, "ctrl+a"));
    ASSERT_EQ(std::system(("xdotool type --delay 20 '" + path + "'").c_str()), 0);
    ASSERT_TRUE(PressIn(dialog, "Return"));
    EXPECT_TRUE(ConfirmReplace()) << "GTK did not ask before replacing the report";
}

} // namespace

TEST(ProgramStart, WithoutADisplaySaysSoAndFails)
{
    Scratch scratch;
    const std::string file = (scratch.path / "a-file").string();
    std::ofstream(file) << "not a folder\n";
    // No server listens there: -displayfd servers take the lowest free numbers.
    const std::string absentDisplay = ":6789";
    ASSERT_FALSE(fs::exists("/tmp/.X11-unix/X6789"));
    const struct
    {
        const char* name;
        Environment env;
    } cases[] = {
        {"no DISPLAY", WithoutDisplay()},
        {"a display no server answers", {{"WAYLAND_DISPLAY"}, {"DISPLAY=" + absentDisplay}}},
        {"Wayland without XWayland",
         WithoutDisplay({"WAYLAND_DISPLAY=kestrilon-no-compositor", "XDG_RUNTIME_DIR=" + scratch.path.string()})},
        {"no DISPLAY and no HOME", {{"DISPLAY", "WAYLAND_DISPLAY", "HOME", "XDG_CONFIG_HOME"}, {}}},
        {"no DISPLAY and HOME a file", WithoutDisplay({"HOME=" + file, "XDG_CONFIG_HOME=" + file + "/config"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = RunProgram(Program, c.env);
        EXPECT_EQ(outcome.signal, 0) << strsignal(outcome.signal) << "\n" << outcome.errors;
        EXPECT_TRUE(outcome.exited);
        EXPECT_EQ(outcome.status, 1) << outcome.errors;
        // The toolkit's own reason, naming the display.
        EXPECT_NE(outcome.errors.find("DISPLAY"), std::string::npos) << outcome.errors;
    }
}

// Preferences are written on closing: a home that is a file makes that fail,
// which the program says in its error box before it ends.
TEST(ProgramStart, WithoutAConfigurationFolderRunsAndSaysSoOnClosing)
{
    Scratch scratch;
    const std::string file = (scratch.path / "a-file").string();
    std::ofstream(file) << "not a folder\n";
    bool boxSeen = false;
    const Environment homeAFile{{}, {"HOME=" + file, "XDG_CONFIG_HOME=" + file + "/config"}};
    const Outcome outcome = RunProgram(Program, homeAFile, [&] {
        CloseMainWindow();
        boxSeen = AnswerBox("Kestrilon Error");
    });
    EXPECT_TRUE(boxSeen);
    EXPECT_EQ(outcome.signal, 0) << strsignal(outcome.signal) << "\n" << outcome.errors;
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
}

// The program alone in a folder, without the map picture, the city list and
// the help book beside it: it starts on its built-in map and says so.
TEST(ProgramStart, WithoutItsDataFilesRunsOnTheBuiltInMap)
{
    Scratch scratch;
    const fs::path lone = scratch.path / "bin" / "kestrilon";
    fs::create_directories(lone.parent_path());
    ASSERT_TRUE(fs::copy_file(Program, lone));
    bool warned = false;
    // No desktop notification service, so the notice comes as a box.
    const Environment noBus{{}, {"DBUS_SESSION_BUS_ADDRESS=unix:path=" + (scratch.path / "no-bus").string()}};
    const Outcome outcome = RunProgram(lone.string(), noBus, [&] {
        warned = AnswerBox("Kestrilon Warning");
        CloseMainWindow();
    });
    EXPECT_TRUE(warned);
    EXPECT_EQ(outcome.signal, 0) << strsignal(outcome.signal) << "\n" << outcome.errors;
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
}

// Under a limit on file size (ulimit -f, systemd's LimitFSIZE=) a write past
// it raised SIGXFSZ, which ended the program with the user's work (status
// 153). A 12 KiB limit: a PDF report is larger. The report's save says that
// it failed, the program goes on, and the old report is left as it was,
// with nothing beside it. The graphics driver's shader cache is left off
// here: it passes the limit at start-up (the next test).
TEST(ProgramStart, UnderALimitOnFileSizeAReportPastItFailsAndTheProgramGoesOn)
{
    Scratch scratch;
    const fs::path folder = scratch.path / "reports";
    fs::create_directories(folder);
    const std::string report = (folder / "report.pdf").string(), old = "the report of last week\n";
    std::ofstream(report) << old;
    bool failureSaid = false;
    // The path is typed from a home of the program's own: GTK's completion
    // lists each folder the typed path passes, and drops the texts of an
    // entry that goes away while listed without freeing them, which a busy
    // /tmp makes the leak check see now and then.
    const Outcome outcome = RunProgram(
        Program, {{}, {"MESA_SHADER_CACHE_DISABLE=true", "HOME=" + scratch.path.string()}},
        [&] {
            SaveReport("~/reports/report.pdf");
            failureSaid = AnswerBox("Kestrilon Error");
            CloseMainWindow();
        },
        Limits{12 << 10});
    EXPECT_TRUE(failureSaid);
    EXPECT_EQ(outcome.signal, 0) << strsignal(outcome.signal) << "\n" << outcome.errors;
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, std::set<std::string>{"report.pdf"});
    std::ifstream kept(report);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), old);
}

// Mesa's shader cache makes its index of 1.3 MB when the program first
// draws: under a limit on file size of 12 KiB that ended the program before
// its window was shown. Its cache fails instead, and the program runs.
TEST(ProgramStart, UnderALimitOnFileSizeStartsThoughTheShaderCacheCannotGrow)
{
    Scratch scratch;
    const Outcome outcome = RunProgram(
        Program, {{"MESA_SHADER_CACHE_DISABLE"}, {"MESA_SHADER_CACHE_DIR=" + (scratch.path / "cache").string()}},
        [] { CloseMainWindow(); }, Limits{12 << 10});
    EXPECT_EQ(outcome.signal, 0) << strsignal(outcome.signal) << "\n" << outcome.errors;
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
}

// A site file whose one name is 60 MB loads in a 256 MiB cgroup, but the
// chooser that showed it held wide copies of the name, four bytes a
// character, and the kernel killed the program. The chooser shows it and
// closes, and the program runs on, here under a limit on file size too, as
// on a shared machine.
TEST(ProgramStart, TheChooserOfAHugeSiteNameInATightCgroupLeavesTheProgramRunning)
{
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer's shadow memory does not fit in a small cgroup";
    const LimitedCgroup cgroup(uint64_t(256) << 20);
    if (!cgroup.Made())
        GTEST_SKIP() << "no memory cgroup can be made here: none is mounted under /sys/fs/cgroup, or it is read-only";
    Scratch scratch;
    const std::string sites = (scratch.path / "huge-name.kml").string();
    std::ofstream(sites) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document><Placemark><name>"
                         << std::string(60'000'000, 'x')
                         << "</name><Point><coordinates>151.2093,-33.8688</coordinates></Point>"
                            "</Placemark></Document></kml>\n";
    bool chooserShown = false;
    const Outcome outcome = RunProgram(
        Program, {},
        [&] {
            const std::string main = WaitForWindow("Kestrilon");
            ASSERT_FALSE(main.empty()) << "no main window";
            EXPECT_TRUE(PressIn(main, "alt+t u")); // Tools > User Site Selection
            const std::string files = WaitForWindow("Choose a Location List file:");
            ASSERT_FALSE(files.empty()) << "no file dialog";
            EXPECT_TRUE(PressIn(files, "ctrl+l"));
            EXPECT_EQ(std::system(("xdotool type --delay 20 '" + sites + "'").c_str()), 0);
            // GTK's completion of the typed path may take a Return.
            std::string chooser;
            for (int i = 0; i < 3 && chooser.empty(); ++i) {
                if (!WaitForWindow("Choose a Location List file:", 1).empty())
                    EXPECT_TRUE(PressIn(files, "Return"));
                chooser = WaitForWindow("Select Location : .*huge-name.kml", PatienceSeconds / 4);
            }
            chooserShown = !chooser.empty();
            if (chooserShown)
                EXPECT_TRUE(PressIn(chooser, "Escape"));
            CloseMainWindow();
        },
        Limits{12 << 10}, [&] { return cgroup.Enter(); });
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(outcome.signal, 0) << strsignal(outcome.signal) << " (SIGKILL: killed by the kernel)\n"
                                 << outcome.errors;
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
}
