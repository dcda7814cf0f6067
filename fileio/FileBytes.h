// A file's bytes, read in blocks, or bytes given in memory read the same way.
// The file is read, not mapped: a file cut short by another program while it
// loads then gives a short text instead of ending the program with SIGBUS.
#pragma once

#include <wx/string.h>

#include <string>

class FileBytes
{
public:
    FileBytes() = default;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes() { Close(); }

    // Opens the file for reading. Only a regular file is read: a folder, a
    // FIFO or a device (/dev/zero never ends) is refused, and so is a file
    // too large to hold in memory, before any of it is read. False after an
    // error message naming the file.
    bool Open(const wxString& path);
    // Reads `bytes` instead of a file.
    void SetBytes(std::string bytes);
    void Close();

    // Reads up to `size` bytes, fewer only at the end of the bytes; `got`
    // says how many. False, after an error message, when the read fails, the
    // file has grown beyond the largest file read, or it ends before Length:
    // another program cut it short since it was measured, and the text read
    // would end amid a line.
    bool Read(char* out, size_t size, size_t& got);
    // Reads from the first byte again; false when the file cannot be read.
    bool Rewind();
    // Ends the bytes after the first `length`: a file that grows after a
    // first pass over it gives no more than that pass saw.
    void Limit(size_t length) { limit_ = length; }
    // The length of the bytes: what Limit set, else the file's size when it
    // was opened.
    size_t Length() const { return limit_ < Unlimited ? limit_ : size_; }

private:
    static constexpr size_t Unlimited = ~size_t(0);

    wxString path_;
    int fd_ = -1;
    std::string memory_; // the bytes when they are not a file's
    size_t size_ = 0;    // the file's or memory's length when opened
    size_t read_ = 0;    // bytes read since the first
    size_t largest_ = 0; // LoadLimit when the file was opened
    size_t limit_ = Unlimited;
};
