#include "app/ShellOpen.h"

#include "mapdata/FileMessages.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace {

std::function<bool(const wxString&, bool)>& Opener()
{
    static std::function<bool(const wxString&, bool)> opener;
    return opener;
}

} // namespace

bool ShellOpen(const wxString& path, bool browser)
{
    if (Opener())
        return Opener()(path, browser);
    return browser ? wxLaunchDefaultBrowser(path, 0) : wxLaunchDefaultApplication(path, 0);
}

void SetShellOpener(std::function<bool(const wxString& path, bool browser)> opener)
{
    Opener() = std::move(opener);
}

void OpenWrittenReport(const wxString& path, const wxString& ext)
{
    bool opened;
    {
        wxLogNull quiet; // the toolkit's "Failed to open URL" would stand beside ours
        opened = wxFileExists(path) && ShellOpen(path, ext == "htm");
    }
    if (!opened)
        DefaultViewerFailMessage(path);
}
