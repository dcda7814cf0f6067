// Helpers of the export and report command tests: a scratch folder of this
// run, and the independent tools (ImageMagick, GDAL) that read what the
// commands wrote.
#pragma once

#include "tests/support/ScratchFolder.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/string.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

inline std::string Read(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline bool WriteText(const wxString& path, const std::string& text)
{
    std::ofstream out(path.fn_str(), std::ios::binary);
    out << text;
    return bool(out);
}

// Standard output and error of a shell command.
inline std::string Run(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r"))
    {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

inline std::string Quoted(const wxString& path)
{
    std::string quoted = "'";
    for (char c : path.utf8_string())
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// "PNG 640 480": the format and size ImageMagick reads from the file.
inline wxString Identify(const wxString& path)
{
    return wxString::FromUTF8(Run("identify -format '%m %w %h' " + Quoted(path)));
}

// Every feature of every layer, as GDAL's ogrinfo lists them.
inline std::string OgrInfo(const wxString& path)
{
    return Run("ogrinfo -ro -al " + Quoted(path));
}

// How many files in folder match the pattern.
inline size_t FilesIn(const wxString& folder, const wxString& pattern)
{
    wxArrayString files;
    return wxDir::GetAllFiles(folder, &files, pattern, wxDIR_FILES);
}

} // namespace exporttest
