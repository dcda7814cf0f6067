// The folder that holds the program's data files (map2048.jpg,
// majorcities.txt, the help book): <prefix>/share/kestrilon for an installed
// program, the executable's own folder when it runs from the build tree.
#pragma once

#include <wx/string.h>

// For the executable at this path: <prefix>/share/kestrilon when the
// executable lies in <prefix>/bin and that folder exists, else the
// executable's folder.
wxString DataFolderFor(const wxString& executablePath);

// The data folder of the running program.
wxString DataFolder();
