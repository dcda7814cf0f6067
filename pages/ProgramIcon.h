// The program icon at 16, 32 and 48 pixels, for every window that shows it.
#pragma once

#include <wx/iconbndl.h>

wxIconBundle ProgramIcon();
