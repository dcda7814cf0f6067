#include "BenchTools.h"

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <limits>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <wx/filename.h>
#include <wx/utils.h>

#include "mapdata/MapList.h"

extern char** environ;

namespace {

struct RunFolder
{
    RunFolder()
        : path(wxFileName::GetTempDir() + wxString::Format("/kestrilon-bench-%ld", wxGetProcessId())),
          nativePath(path.fn_str())
    {
        wxFileName::Mkdir(path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    ~RunFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(nativePath, ignored);
    }

    const wxString path;
    const std::string nativePath; // kept for the end, when the toolkit's conversions may be gone
};

size_t StatusField(const char* field)
{
    std::ifstream status("/proc/self/status");
    const std::string wanted = field;
    for (std::string line; std::getline(status, line);)
        if (line.rfind(wanted, 0) == 0)
            return std::stoul(line.substr(wanted.size())) * 1024;
    return 0;
}

// The process's peak resident memory since ResetPeakResident, in bytes.
size_t PeakResident()
{
    return StatusField("VmHWM:");
}

size_t Resident()
{
    return StatusField("VmRSS:");
}

void ResetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

const char* const FreshLoadOption = "--fresh-load";

} // namespace


wxString Folder()
{
    static const RunFolder folder;
    return folder.path;
}

namespace {

// Starts a command (no shell) with its output dropped and waits for it:
// its exit status as wait4 gives it (-1 when it did not start) and its
// resource use, its own children's included.
int Spawn(const std::vector<std::string>& command, rusage& usage)
{
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    usage = rusage{};
    if (error != 0 || wait4(pid, &status, 0, &usage) != pid)
        return -1;
    return status;
}

double ProcessorSeconds(const rusage& usage)
{
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

} // namespace

size_t RunTool(benchmark::State& state, const std::vector<std::string>& command, double* seconds)
{
    rusage usage;
    const int status = Spawn(command, usage);
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        state.SkipWithError((command[0] + " failed").c_str());
        return 0;
    }
    if (seconds)
        *seconds = ProcessorSeconds(usage);
    return size_t(usage.ru_maxrss) * 1024;
}

double ToolSeconds(benchmark::State& state, const std::vector<std::string>& command, double limit)
{
    // coreutils' timeout waits for the command, so its use includes the command's.
    std::vector<std::string> timed = {"timeout", std::to_string(limit)};
    timed.insert(timed.end(), command.begin(), command.end());
    rusage usage;
    const int status = Spawn(timed, usage);
    const bool stopped = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 124;
    if (status == -1 || !WIFEXITED(status) || (WEXITSTATUS(status) != 0 && !stopped))
    {
        state.SkipWithError((command[0] + " failed").c_str());
        return std::numeric_limits<double>::infinity();
    }
    return stopped ? std::numeric_limits<double>::infinity() : ProcessorSeconds(usage);
}

size_t FreshLoadPeak(benchmark::State& state, const wxString& path, const wxString& target)
{
    const std::string result = (Folder() + "/fresh-load-peak").utf8_string();
    std::remove(result.c_str());
    std::vector<std::string> command = {"/proc/self/exe", FreshLoadOption, result, path.utf8_string()};
    if (!target.empty())
        command.push_back(target.utf8_string());
    if (RunTool(state, command) == 0)
        return 0;
    size_t peak = 0;
    if (!(std::ifstream(result) >> peak))
        state.SkipWithError("the fresh load gave no peak");
    return peak;
}

int FreshLoadMain(int argc, char** argv)
{
    // <program> --fresh-load <result file> <file> [<target>]
    if (argc < 4 || argc > 5 || std::string(argv[1]) != FreshLoadOption)
        return -1;
    const wxString path = wxString::FromUTF8(argv[3]);
    const size_t before = Resident();
    ResetPeakResident();
    MapList list;
    if (!list.LoadData(path) || (argc == 5 && !list.SaveData(wxString::FromUTF8(argv[4]), "")))
        return 1;
    // Read while the records are held: the kernel notes the peak only now
    // and then, and memory that threads made and freed may leave unnoted.
    const size_t peak = PeakResident() - before;
    std::ofstream result(argv[2]);
    result << peak << '\n';
    return result.flush() ? 0 : 1;
}

void StartCold(benchmark::State& state)
{
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
}
