// Small files for the map data tests, in a folder of their own that is
// emptied for every test binary run.
#pragma once

#include <wx/filename.h>
#include <wx/string.h>
#include <wx/utils.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace testfiles {

// A path in the test folder (created on first use).
inline wxString Path(const wxString& name)
{
    static const wxString folder = [] {
        wxString dir = wxFileName::GetTempDir() + "/kestrilon-mapdata-" + wxString::Format("%ld", wxGetProcessId());
        wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        return dir;
    }();
    return folder + "/" + name;
}

inline wxString Write(const wxString& name, const std::string& bytes)
{
    const wxString path = Path(name);
    std::ofstream(path.fn_str(), std::ios::binary) << bytes;
    return path;
}

inline std::string Read(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline bool Exists(const wxString& path)
{
    return wxFileName::FileExists(path);
}

} // namespace testfiles
