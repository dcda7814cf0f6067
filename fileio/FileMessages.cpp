/*
 * Reports each kind of file failure as one error logged through wxLogError, with a short heading
 * on the first line and the path on the next. Callers pass only the path, so every file problem in
 * the program is worded the same way.
 */
#include "fileio/FileMessages.h"

#include <wx/log.h>

void OpenFailedMessage(const wxString& path)
{
    wxLogError("Error - Failed to open file:\n%s", path);
}

void FileNotFoundMessage(const wxString& path)
{
    wxLogError("Error - File not found:\n%s", path);
}

void FileWriteErrorMessage(const wxString& path)
{
    wxLogError("Error Writing to File:\n%s", path);
}

void FileReadErrorMessage(const wxString& path)
{
    wxLogError("Error Reading from File:\n%s", path);
}

void NotAFileMessage(const wxString& path)
{
    wxLogError("Error - Not a regular file:\n%s", path);
}

void FileTooLargeMessage(const wxString& path)
{
    wxLogError("Error - File too large to load:\n%s", path);
}

void NoFolderWritePermissionMessage(const wxString& path)
{
    // Unlike the other messages, this one ends with a newline after the path.
    wxLogError("Error - no write permission on this folder:\n%s\n", path);
}

void DefaultViewerFailMessage(const wxString& path)
{
    wxLogError("Failed to open file in default viewer:\n%s", path);
}
