// A text file read whole and decoded to UTF-8: a byte-order mark decides
// (UTF-8 or UTF-16), else text that is valid UTF-8 is taken as it is, else
// the bytes are Windows-1252. Lines end at LF, CR LF or CR.
#pragma once

#include <wx/mstream.h>
#include <wx/string.h>
#include <wx/txtstrm.h>

#include <memory>
#include <string>

// The decoding above; invalid sequences after a byte-order mark become U+FFFD.
std::string DecodeToUtf8(const std::string& bytes);

class TextFileReader
{
public:
    // Reads and decodes the file; false when it cannot be opened or read
    // (the caller says so in its own message).
    bool Open(const wxString& path);
    // Takes the decoded text from memory instead of a file.
    void SetBytes(const std::string& bytes);

    // The next line without its end; false when none is left. A line end
    // at the very end of the text adds no empty line.
    bool ReadLine(wxString& line);

    // Starts reading again from the first line, by ReadLine and Stream alike.
    void Rewind();

    // A text stream over the decoded text, for the tag scanner.
    wxTextInputStream& Stream();

private:
    std::string text_; // UTF-8
    size_t pos_ = 0;
    std::unique_ptr<wxMemoryInputStream> memory_;
    std::unique_ptr<wxTextInputStream> stream_;
};
