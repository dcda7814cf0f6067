// Helpers of the export and report command tests: a scratch folder of this
// run, and the independent tools (ImageMagick, GDAL) that read what the
// commands wrote.
#pragma once

#include "tests/support/ScratchFolder.h"
#include "tests/support/ShellCommand.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/string.h>
#include <wx/utils.h>

#include <fstream>
#include <string>
#include <unistd.h>

namespace exporttest {

// A fresh folder of this test run.
inline wxString ScratchFolder()
{
    static const ::ScratchFolder folder("kestrilon-commands-");
    return folder.path;
}

inline wxString Scratch(const wxString& name)
{
    return ScratchFolder() + "/" + name;
}

// A link to /dev/full under this name: every write to it fails when flushed.
inline wxString FullDiskLink(const wxString& name)
{
    const wxString link = Scratch(name);
    wxRemoveFile(link);
    symlink("/dev/full", link.fn_str());
    return link;
}

inline bool WriteText(const wxString& path, const std::string& text)
{
    std::ofstream out(path.fn_str(), std::ios::binary);
    out << text;
    return bool(out);
}

// "PNG 640 480": the format and size ImageMagick reads from the file.
inline wxString Identify(const wxString& path)
{
    return wxString::FromUTF8(RunCommand("identify -format '%m %w %h' " + ShellQuote(path.utf8_string())).output);
}

// Every feature of every layer, as GDAL's ogrinfo lists them.
inline std::string OgrInfo(const wxString& path)
{
    return RunCommand("ogrinfo -ro -al " + ShellQuote(path.utf8_string())).output;
}

// How many files in folder match the pattern.
inline size_t FilesIn(const wxString& folder, const wxString& pattern)
{
    wxArrayString files;
    return wxDir::GetAllFiles(folder, &files, pattern, wxDIR_FILES);
}

} // namespace exporttest
