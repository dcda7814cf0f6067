// Opening a written file in the desktop's default viewer, behind one function
// that tests replace so that no viewer starts.
#pragma once

#include <wx/string.h>

#include <functional>

// Opens path with the default browser when browser is set, else with the
// default application for its type; false when nothing could be started.
// The desktop's opener says only when it ends whether a viewer took the file:
// failedLater is called then, from the event loop, when none did.
bool ShellOpen(const wxString& path, bool browser, std::function<void()> failedLater = {});

// Replaces what ShellOpen does; an empty function restores the desktop's.
void SetShellOpener(std::function<bool(const wxString& path, bool browser)> opener);

// After a report was written whole: opens it ("htm" in the browser, any other
// extension with its application), or logs DefaultViewerFailMessage when the
// file is missing or nothing could open it, at once or when the opener ends.
void OpenWrittenReport(const wxString& path, const wxString& ext);
