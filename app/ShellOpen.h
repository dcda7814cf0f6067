// Opening a written file in the desktop's default viewer, behind one function
// that tests replace so that no viewer starts.
#pragma once

#include <wx/string.h>

#include <functional>

// Opens path with the default browser when browser is set, else with the
// default application for its type; false when nothing could be started.
bool ShellOpen(const wxString& path, bool browser);

// Replaces what ShellOpen does; an empty function restores the desktop's.
void SetShellOpener(std::function<bool(const wxString& path, bool browser)> opener);

// After a report was written whole: opens it ("htm" in the browser, any other
// extension with its application), or logs DefaultViewerFailMessage when the
// file is missing or nothing could open it.
void OpenWrittenReport(const wxString& path, const wxString& ext);
