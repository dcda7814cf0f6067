// Path functions: the normalised name and extension of a file, the folder a
// file dialog starts in, the write check of a chosen output file, and the
// base of a file name. Normalising never expands environment variables: a
// place named "${HOME}" stays as typed.
#pragma once

#include <wx/filename.h>
#include <wx/string.h>

// The absolute, normalised path ("." and ".." folded, relative paths taken
// against the current folder, links resolved); empty when it cannot be normalised.
wxString NormalisedPath(const wxString& path);
// The extension of the normalised path without its dot, letter case kept.
wxString FileExtension(const wxString& path);
// The name and extension of the normalised path, without its folder.
wxString NormalisedFullName(const wxString& path);

// path without its last extension, or cut at the first occurrence of suffix
// when that lies in the last component; trailing dots removed. Unchanged when
// the last component holds no dot after its first character.
wxString StripExtension(const wxString& path, const wxString& suffix);

// True when the file can be written; otherwise logs why, with its full path.
bool CanWriteFile(const wxFileName& target);

// The nearest existing folder at or above folder; the user's documents
// folder when there is none, or it is only the root.
wxString StartFolder(const wxString& folder);
