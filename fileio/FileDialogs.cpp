/*
 * Runs the open and save dialogs and adjusts their results. The wildcard is rewritten by
 * DialogWildcard before it is shown. For output, WithFilterExtension may add an extension. The
 * user is then asked again when that extended name already exists, and the folder given back is
 * taken from the chosen path itself.
 */
#include "fileio/FileDialogs.h"

#include "fileio/FilePaths.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

namespace {

bool HasExtension(const wxString& path)
{
    const wxString name = wxFileName(path).GetFullName();
    const size_t dot = name.find_last_of('.');
    // A name ending in a point, such as "out.", has no extension.
    if (dot == wxString::npos || dot + 1 == name.length())
        return false;
    // Only the part after the last point counts: "x.tar.gz" has one ("gz"), "report.v2-final" has
    // none because of the '-'.
    for (size_t i = dot + 1; i < name.length(); ++i)
        if (!name[i].IsAscii() || !wxIsalnum(name[i]))
            return false;
    return true;
}

// Whether the file at path, which the save dialog did not ask about, may be replaced.
bool MayReplace(wxWindow* parent, const wxString& path, const wxString& title)
{
    if (!wxFileExists(path))
        return true;
    // wxNO_DEFAULT makes Enter keep the existing file.
    wxMessageDialog ask(parent,
                        wxString::Format("A file named \"%s\" already exists. Do you want to replace it?",
                                         wxFileName(path).GetFullName()),
                        title, wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    return ask.ShowModal() == wxID_YES;
}

// The chosen file's own folder: GTK leaves the folder the dialog shows
// unchanged for a path typed with a folder ("../in/a.csv", or a full path
// after Ctrl+L).
wxString ChosenFolder(const wxFileDialog& dialog, const wxString& path)
{
    // An empty path falls back to the folder the dialog shows.
    return path.empty() ? dialog.GetDirectory() : wxFileName(path).GetPath();
}

} // namespace

wxString WithFilterExtension(const wxString& path, const wxString& wildcard, int filterIndex)
{
    const wxArrayString parts = wxSplit(DialogWildcard(wildcard), '|', 0);
    // Parts alternate description and patterns, so filter k's patterns are at 2k+1: filter 1 reads
    // parts[3].
    const size_t patterns = 2 * size_t(filterIndex) + 1;
    // An index past the last filter leaves the path unchanged.
    if (path.empty() || filterIndex < 0 || patterns >= parts.size() || HasExtension(path))
        return path;
    const wxString pattern = parts[patterns].BeforeFirst(';');
    // "*.csv;*.txt" gives the pattern "*.csv" and the extension "csv".
    const wxString extension = pattern.Mid(2);
    // A pattern such as "*" or "*.c?" fixes no extension, so nothing is added.
    if (!pattern.StartsWith("*.") || extension.empty() || extension.find_first_of("*?") != wxString::npos)
        return path;
    // "out." becomes "out.csv" with no second point.
    return (path.EndsWith(".") ? path : path + ".") + extension;
}

wxString DialogWildcard(const wxString& wildcard)
{
    wxArrayString parts = wxSplit(wildcard, '|', 0);
    // Trailing empty parts are removed, so "...|*.*||" loses its empty filter pair.
    while (!parts.empty() && parts.Last().empty())
        parts.RemoveAt(parts.size() - 1);
    // Odd indexes hold pattern lists, and only "*.*" inside them is replaced.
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
        folder = ChosenFolder(dialog, path);
        // An accepted dialog with no path counts as cancelled.
        if (path.empty())
            result = wxID_CANCEL;
    } else {
        // On cancel, folder is kept as it came in.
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
    if (result == wxID_OK) {
        path = WithFilterExtension(dialog.GetPath(), wildcard, dialog.GetFilterIndex());
        ext = FileExtension(path).Lower();
        folder = ChosenFolder(dialog, path);
        // Only an added extension needs a new question: the dialog's own overwrite prompt covered
        // just the name as typed.
        const bool extended = path != dialog.GetPath();
        // A path that CanWriteFile refuses also ends as wxID_CANCEL.
        if (path.empty() || (extended && !MayReplace(parent, path, dialog.GetTitle())) || !CanWriteFile(path))
            result = wxID_CANCEL;
    }
    return result;
}
