// Closing a written file so that a failure shows: a full disk often reports
// only at the flush or the close.
#pragma once

#include <wx/ffile.h>

// Flushes and closes file; true when every write, the flush and the close
// succeeded. The handle is detached first: wxFFile::Close in wx 3.2.2 closes
// a second time after a failed close.
bool CloseFileChecked(wxFFile& file);
