#include "app/ShellOpen.h"

#include "fileio/FileMessages.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/process.h>
#include <wx/utils.h>

namespace {

std::function<bool(const wxString&, bool)>& Opener()
{
    static std::function<bool(const wxString&, bool)> opener;
    return opener;
}

// The desktop's opener, xdg-open, running on its own. It starts whether or
// not a viewer exists for the file ("no method available for opening" shows
// only in its exit status), so its end is awaited here without blocking the
// window. The object holds nothing of any window and deletes itself when the
// opener ends.
class DesktopOpener : public wxProcess
{
public:
    explicit DesktopOpener(std::function<void()> failed) : failed_(std::move(failed)) {}

    void OnTerminate(int, int status) override
    {
        if (status != 0 && failed_)
            failed_();
        delete this;
    }

private:
    std::function<void()> failed_;
};

// xdg-open sends web pages and HTML files to the browser and every other file
// to the application of its type, so both kinds of opening start it alike.
// The path goes to it as one argument, never through a shell.
bool StartDesktopOpener(const wxString& path, std::function<void()> failedLater)
{
    wxString searchPath, opener;
    if (!wxGetEnv("PATH", &searchPath) || !wxFindFileInPath(&opener, searchPath, "xdg-open"))
        return false;
    const wxScopedCharBuffer program = opener.fn_str(), file = path.fn_str();
    const char* const argv[] = {program.data(), file.data(), nullptr};
    auto* process = new DesktopOpener(std::move(failedLater));
    if (wxExecute(argv, wxEXEC_ASYNC, process) != 0)
        return true;
    delete process; // never started, so never ends
    return false;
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
