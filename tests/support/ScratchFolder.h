// A folder of one test binary's run under the temporary folder, named after
// the process: made empty at its first use and removed when the run ends
// (kept if KESTRILON_KEEP_TEST_FILES is set, to look at what was written), so
// a later run given the same process id finds none of its files.
#pragma once

#include <wx/filename.h>
#include <wx/string.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

class ScratchFolder
{
public:
    explicit ScratchFolder(const wxString& prefix)
        : path(wxFileName::GetTempDir() + "/" + prefix + wxString::Format("%ld", wxGetProcessId()))
    {
        std::filesystem::remove_all(Native());
        std::filesystem::create_directories(Native());
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!std::getenv("KESTRILON_KEEP_TEST_FILES"))
            std::filesystem::remove_all(Native(), ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const wxString path;

private:
    std::filesystem::path Native() const { return std::filesystem::path(path.utf8_string()); }
};
