// Writing a map picture to a file so that a failure shows: the picture is
// encoded in memory in the format of the file's extension, then written with
// checked writes, flush and close (a full disk often shows only at the
// flush; the toolkit's own image save reports success then).
#pragma once

#include <wx/image.h>
#include <wx/string.h>

// True when every byte reached the file; otherwise one message in the
// program's words (OpenFailedMessage or FileWriteErrorMessage) names the file
// that was asked for. The format and final name follow ImageSaveFormatFor.
bool WriteImageFile(const wxImage& image, const wxString& fileName);
