#include "app/ShellOpen.h"

#include "fileio/FileMessages.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <glib.h>

namespace {

std::function<bool(const wxString&, bool)>& Opener()
{
    static std::function<bool(const wxString&, bool)> opener;
    return opener;
}

// The desktop's opener, xdg-open, running on its own. It starts whether or
// not a viewer exists for the file ("no method available for opening" shows
// only in its exit status), so its end is awaited here without blocking the
// window: GLib's watch on the child calls back from the main loop. (The
// toolkit's own child handling, by a flag and a wake-up that SIGCHLD sets on
// whichever thread it lands, lost an end now and then on a busy machine.)
// xdg-open sends HTML files to the browser and every other file to the
// application of its type, so both kinds of opening start it alike. The
// path goes to it as one argument, never through a shell.
bool StartDesktopOpener(const wxString& path, std::function<void()> failedLater)
{
    wxString searchPath, opener;
    if (!wxGetEnv("PATH", &searchPath) || !wxFindFileInPath(&opener, searchPath, "xdg-open"))
        return false;
    const wxScopedCharBuffer program = opener.fn_str(), file = path.fn_str();
    char* argv[] = {const_cast<char*>(program.data()), const_cast<char*>(file.data()), nullptr};
    GPid pid;
    if (!g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid, nullptr))
        return false;
    g_child_watch_add_full(
        G_PRIORITY_DEFAULT, pid,
        [](GPid child, gint status, gpointer data) {
            g_spawn_close_pid(child);
            const auto& failed = *static_cast<std::function<void()>*>(data);
            if (!g_spawn_check_wait_status(status, nullptr) && failed)
                failed();
        },
        new std::function<void()>(std::move(failedLater)),
        [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
    return true;
}

} // namespace

bool ShellOpen(const wxString& path, bool browser, std::function<void()> failedLater)
{
    if (Opener())
        return Opener()(path, browser);
    return StartDesktopOpener(path, std::move(failedLater));
}

void SetShellOpener(std::function<bool(const wxString& path, bool browser)> opener)
{
    Opener() = std::move(opener);
}

void OpenWrittenReport(const wxString& path, const wxString& ext)
{
    const auto failed = [path] { DefaultViewerFailMessage(path); };
    bool started;
    {
        wxLogNull quiet; // the toolkit's own words on a failed start would stand beside ours
        started = wxFileExists(path) && ShellOpen(path, ext == "htm", failed);
    }
    if (!started)
        failed();
}
