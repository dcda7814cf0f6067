// A file's bytes, mapped read-only into memory rather than copied: a large
// file then costs no memory of the program's own. A file that cannot be
// mapped (empty, or not a regular file) is read into memory instead.
// A file cut short by another program while it is mapped ends the program
// with SIGBUS; map data files are not written while they are read.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

class MappedFile
{
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // False when the file cannot be opened or read; the bytes are then empty.
    bool Open(const wxString& path);
    // Unmaps the file.
    void Close();

    std::string_view Bytes() const { return bytes_; }

private:
    std::string_view bytes_;
    void* mapping_ = nullptr;
    size_t mappedSize_ = 0;
    std::string read_; // the bytes of a file that was not mapped
};
