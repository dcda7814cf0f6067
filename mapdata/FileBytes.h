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
    // Reads the whole file. Only a regular file is read: a folder, a FIFO or
    // a device (/dev/zero never ends) is refused, and so is a file too large
    // to hold in memory, before any of it is read. False after an error
    // message naming the file; the bytes are then empty.
    bool Open(const wxString& path);
    // Frees the bytes.
    void Close();

    std::string_view Bytes() const { return bytes_; }

private:
    // Reads an open regular file to its end; false on a read error or when
    // the file grew beyond the largest file read (`tooLarge` then set).
    bool ReadAll(int fd, size_t expected, bool& tooLarge);

    std::string bytes_;
};
