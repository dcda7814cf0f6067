/*
 * Turns typed paths into normalised full paths, names and extensions, strips a file name's
 * extension, checks that an output file can be written, and picks the folder a file dialog starts
 * in. The three name functions share Normalise, so each gives an empty string for an empty path or
 * one wxFileName cannot normalise. CanWriteFile logs its reason before it returns false, so
 * callers need not word one.
 */
#include "fileio/FilePaths.h"

#include "fileio/FieldReaders.h"
#include "fileio/FileMessages.h"

#include <wx/log.h>
#include <wx/stdpaths.h>

namespace {

// Every kind of normalisation but the expansion of environment variables.
constexpr int NormaliseFlags =
    wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_LONG | wxPATH_NORM_SHORTCUT;

bool Normalise(const wxString& path, wxFileName& name)
{
    if (path.empty())
        return false;
    name = wxFileName(path);
    return name.Normalize(NormaliseFlags);
}

} // namespace

wxString NormalisedPath(const wxString& path)
{
    wxFileName name;
    return Normalise(path, name) ? name.GetFullPath() : wxString();
}

wxString FileExtension(const wxString& path)
{
    wxFileName name;
    return Normalise(path, name) ? name.GetExt() : wxString();
}

wxString NormalisedFullName(const wxString& path)
{
    wxFileName name;
    return Normalise(path, name) ? name.GetFullName() : wxString();
}

wxString StripExtension(const wxString& path, const wxString& suffix)
{
    // Both separators count: the slash here, the backslash in names from Windows.
    const size_t lastSeparator = path.find_last_of("/\\");
    // A position counts only when it is past index 0 and past the last separator. For "a.b/file",
    // the dot at 1 lies before the separator at 3, so the path comes back unchanged.
    const auto inLastComponent = [&](size_t at) {
        return at != wxString::npos && at > 0 && (lastSeparator == wxString::npos || at > lastSeparator);
    };
    if (!inLastComponent(path.rfind('.')))
        return path;
    wxString result = path;
    if (suffix.empty())
        result = path.Left(path.rfind('.'));
    else if (inLastComponent(path.find(suffix)))
        result = path.Left(path.find(suffix));
    // With no suffix, "name..txt" is cut to "name.", and this trim leaves "name".
    TrimRightChars(result, ".");
    return result;
}

bool CanWriteFile(const wxFileName& target)
{
    const wxString full = target.GetFullPath();
    if (!target.IsOk()) {
        wxLogError("Error - invalid filename:\n%s\n", full);
        return false;
    }
    if (!target.DirExists()) {
        wxLogError("Error - folder does not exist:\n%s\n", full);
        return false;
    }
    // A file the user may write is written in place where its folder takes
    // no new file.
    if (!target.IsDirWritable() && !(target.FileExists() && target.IsFileWritable())) {
        NoFolderWritePermissionMessage(full);
        return false;
    }
    // Reached when the folder takes new files, yet an existing file there that cannot be written
    // is still refused.
    if (target.FileExists() && !target.IsFileWritable()) {
        wxLogError("Error - File is in use, or you do not have write permission:\n%s\n", full);
        return false;
    }
    return true;
}

wxString StartFolder(const wxString& folder)
{
    wxString result = folder;
    wxFileName dir = wxFileName::DirName(folder);
    // Climbs one folder at a time. For "/home/u/gone/x" where only "/home/u" exists, it tries
    // "/home/u/gone" and then "/home/u". At the root GetPath gives an empty string, so the
    // separator stands in for it.
    while (!result.empty() && !wxFileName::DirExists(result) && dir.GetDirCount() > 0) {
        dir.RemoveLastDir();
        result = dir.GetPath(wxPATH_GET_VOLUME);
        if (result.empty() && dir.IsAbsolute())
            result = wxFileName::GetPathSeparator();
    }
    // Paths here have no volume: the root stands where a drive's root would.
    if (result.empty() || !wxFileName::DirExists(result) || wxFileName::DirName(result).GetDirCount() == 0)
        return wxStandardPaths::Get().GetAppDocumentsDir();
    return result;
}
