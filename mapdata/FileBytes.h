// A file's bytes, read into memory in one pass. The file is read, not
// mapped: a file cut short by another program while it loads then gives a
// short text instead of ending the program with SIGBUS.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

class FileBytes
{
public:
    // False when the file cannot be opened or read; the bytes are then empty.
    bool Open(const wxString& path);
    // Frees the bytes.
    void Close();

    std::string_view Bytes() const { return bytes_; }

private:
    std::string bytes_;
};
