// The program's one wording for file errors, each logged at error level with
// the path on its second line.
#pragma once

#include <wx/string.h>

void OpenFailedMessage(const wxString& path);
void FileNotFoundMessage(const wxString& path);
void FileWriteErrorMessage(const wxString& path);
void FileReadErrorMessage(const wxString& path);
// A folder, FIFO or device where a file is to be read.
void NotAFileMessage(const wxString& path);
void FileTooLargeMessage(const wxString& path);
// A folder where no new file can be made, or the file that was to go there.
void NoFolderWritePermissionMessage(const wxString& path);
void DefaultViewerFailMessage(const wxString& path);
