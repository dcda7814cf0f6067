// A text file read whole and decoded to UTF-8: a byte-order mark decides
// (UTF-8 or UTF-16), else text that is valid UTF-8 is taken as it is, else
// the bytes are Windows-1252. Lines end at LF, CR LF or CR. UTF-8 text is
// used where it was read; only text in other encodings is copied.
#pragma once

#include "mapdata/FileBytes.h"

#include <wx/string.h>

#include <string>
#include <string_view>

class TextBuffer;

// The decoding above; invalid sequences after a byte-order mark become U+FFFD.
std::string DecodeToUtf8(std::string bytes);

class TextFileReader
{
public:
    // Reads and decodes the file; false, after the message of FileBytes,
    // when it is not read.
    bool Open(const wxString& path);
    // Takes the bytes of a file from memory instead.
    void SetBytes(std::string bytes);

    // The next line without its end; false when none is left. A line end
    // at the very end of the text adds no empty line.
    bool ReadLine(wxString& line);
    // The same into a buffer that keeps its storage from line to line.
    bool ReadLine(TextBuffer& line);
    // ReadLine for the tag scanners: a line longer than MarkupPiece bytes
    // comes in pieces, each ending just before a '<' that lies outside
    // comments and CDATA sections, so tags and the text between them stay
    // whole and a file written on one line is never held whole in wide
    // characters (four bytes a character).
    bool ReadMarkupLine(TextBuffer& line);
    static constexpr size_t MarkupPiece = 1 << 20;

    // The whole text, valid while the reader is open.
    std::string_view Text() const { return text_; }

    // True when no line is left to read.
    bool AtEnd() const { return pos_ >= text_.size(); }

    // Starts reading again from the first line.
    void Rewind();

private:
    // Reads `text` from its first line.
    void Use(std::string_view text);
    // Finds the next line in text_ and moves past its end; false when none is left.
    bool NextLine(size_t& begin, size_t& length);
    // Where a piece of the long line at pos_ ends: before the first '<'
    // from `from` on outside sections begun in the piece, or at the line's end.
    size_t PieceEnd(size_t from) const;

    FileBytes file_;
    std::string converted_; // text decoded from another encoding
    std::string_view text_; // UTF-8: in file_ or converted_
    size_t pos_ = 0;
};
