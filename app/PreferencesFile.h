// The per-user preferences file: <XDG config folder>/<app>/<app>.conf, i.e.
// ~/.config/Kestrilon/Kestrilon.conf, or under $XDG_CONFIG_HOME. The
// application sets the XDG file layout at start-up.
#pragma once

#include <wx/fileconf.h>

#include <memory>

class PreferencesFile
{
public:
    // The file's full path for this application name.
    static wxString Path(const wxString& appName);
    // A configuration object on that file; a missing file reads as empty.
    static std::unique_ptr<wxFileConfig> Open(const wxString& appName, const wxString& vendorName);
};
