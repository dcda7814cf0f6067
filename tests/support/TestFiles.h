// Small files of the tests, in a folder of each test binary run, and any
// file read back whole.
#pragma once

#include "tests/support/ScratchFolder.h"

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
    static const ScratchFolder folder("kestrilon-test-files-");
    return folder.path + "/" + name;
}

inline wxString Write(const wxString& name, const std::string& bytes)
{
    const wxString path = Path(name);
    std::ofstream(path.fn_str(), std::ios::binary) << bytes;
    return path;
}

// The whole file; empty when it cannot be read.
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
