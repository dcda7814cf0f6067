/*
 * Builds the preferences file's path from the user config folder and the application name. Opens a
 * local wxFileConfig on that path, which detects the file's encoding when it reads it.
 */
#include "app/PreferencesFile.h"

#include <wx/convauto.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

wxString PreferencesFile::Path(const wxString& appName)
{
    return wxFileName(wxStandardPaths::Get().GetUserConfigDir() + "/" + appName, appName + ".conf")
        .GetFullPath();
}

std::unique_ptr<wxFileConfig> PreferencesFile::Open(const wxString& appName, const wxString& vendorName)
{
    return std::make_unique<wxFileConfig>(appName, vendorName, Path(appName), wxString(),
                                          wxCONFIG_USE_LOCAL_FILE, wxConvAuto());
}
