/*
 * Shows the wxWidgets open and save dialogs and copies the user's choice back into the caller's
 * strings. Both selectors pass the wildcard through DialogWildcard, start in StartFolder(folder)
 * and select the first filter. On OK the chosen path, its lower-case extension and the dialog's
 * directory are written out. An empty path, or for saving a path that CanWriteFile refuses, turns
 * the result into wxID_CANCEL.
 */
#include "mapdata/FileDialogs.h"

#include "mapdata/FilePaths.h"

#include <wx/filedlg.h>

wxString DialogWildcard(const wxString& wildcard)
{
    wxArrayString parts = wxSplit(wildcard, '|', 0);
    // Trailing empty entries are dropped, so a wildcard ending in "||" leaves no empty description
    // and pattern pair.
    while (!parts.empty() && parts.Last().empty())
        parts.RemoveAt(parts.size() - 1);
    // Odd indexes hold the patterns and even ones the descriptions, which stay untouched;
    // "All|*.*;*.txt" becomes "All|*;*.txt".
    for (size_t i = 1; i < parts.size(); i += 2) {
        wxArrayString patterns = wxSplit(parts[i], ';', 0);
        for (wxString& pattern : patterns)
            if (pattern == "*.*")
                pattern = "*";
        parts[i] = wxJoin(patterns, ';', 0);
    }
    return wxJoin(parts, '|', 0);
}

int SelectInputFile(wxWindow* parent, const wxString& wildcard, wxString& folder, wxString& path,
                    wxString& ext, const wxString& title)
{
    wxFileDialog dialog(parent, title.empty() ? wxString("Select Input File...") : title,
                        StartFolder(folder), path, DialogWildcard(wildcard),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    dialog.SetFilterIndex(0);
    int result = dialog.ShowModal();
    if (result == wxID_OK) {
        path = dialog.GetPath();
        ext = FileExtension(path).Lower();
        folder = dialog.GetDirectory();
        // An OK with an empty path is reported as a cancel, so callers need only check the result.
        if (path.empty())
            result = wxID_CANCEL;
    } else {
        // On cancel the path and extension are cleared, but folder keeps its value.
        path.clear();
        ext.clear();
    }
    return result;
}

int SelectOutputFile(wxWindow* parent, const wxString& wildcard, wxString& folder, wxString& path,
                     wxString& ext, const wxString& title)
{
    wxFileDialog dialog(parent, title.empty() ? wxString("Select Output File Name...") : title,
                        StartFolder(folder), path.empty() ? wxString() : NormalisedFullName(path),
                        DialogWildcard(wildcard), wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    dialog.SetFilterIndex(0);
    int result = dialog.ShowModal();
    // A cancelled output dialog leaves path and ext as they were.
    if (result == wxID_OK) {
        path = dialog.GetPath();
        ext = FileExtension(path).Lower();
        folder = dialog.GetDirectory();
        if (path.empty() || !CanWriteFile(path))
            result = wxID_CANCEL;
    }
    return result;
}
