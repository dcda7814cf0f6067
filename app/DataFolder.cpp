/*
 * Picks the data folder from where the executable lies: for /usr/bin/kestrilon it is
 * /usr/share/kestrilon if that folder exists, otherwise /usr/bin.
 */
#include "app/DataFolder.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

wxString DataFolderFor(const wxString& executablePath)
{
    const wxFileName executable(executablePath);
    wxFileName installed = wxFileName::DirName(executable.GetPath());
    if (installed.GetDirCount() > 0 && installed.GetDirs().Last() == "bin") {
        installed.RemoveLastDir();
        installed.AppendDir("share");
        installed.AppendDir("kestrilon");
        if (installed.DirExists())
            return installed.GetPath();
    }
    return executable.GetPath();
}

wxString DataFolder()
{
    return DataFolderFor(wxStandardPaths::Get().GetExecutablePath());
}
