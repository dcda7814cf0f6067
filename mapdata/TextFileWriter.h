// The sink every text writer writes through: UTF-8 bytes to a file, with
// failures that show. A full disk often shows only at the flush or the close,
// so Finish checks both and reports any failure once, in the program's words.
#pragma once

#include <wx/ffile.h>
#include <wx/string.h>

#include <string>

// Writes the UTF-8 byte-order mark EF BB BF; returns the bytes written (3 on success).
size_t WriteUTF8BOM(wxFFile& file);

class TextFileWriter
{
public:
    // Opens path for writing, replacing any file there; logs
    // OpenFailedMessage when it cannot.
    explicit TextFileWriter(const wxString& path);
    // Closes a file that Finish did not close, reporting nothing.
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    bool IsOpened() const { return file_.IsOpened(); }
    wxFFile& File() { return file_; }

    void Write(const wxString& text);
    void Write(const char* bytes, size_t count);
    // True once a write has failed.
    bool Failed();

    // Flushes and closes; false, after FileWriteErrorMessage, when a write,
    // the flush or the close failed.
    bool Finish();

private:
    wxString path_;
    wxFFile file_;
    std::string utf8_; // the text being written, kept for its storage
};
