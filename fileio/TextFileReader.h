// A text file read in blocks and decoded to UTF-8: a byte-order mark decides
// (UTF-8 or UTF-16), else text that is valid UTF-8 as a whole is taken as it
// is, else the bytes are Windows-1252. NUL bytes are left out: they belong to
// no text. Lines end at LF, CR LF or CR. Only a window of the text is held:
// the lines being read and a block read ahead, so a large file is never in
// memory whole beside the records built from it. During a load the window
// counts in the load's budget: a line as long as the file is held whole.
#pragma once

#include "fileio/FileBytes.h"
#include "machine/MemoryBudget.h"

#include <wx/string.h>

#include <string>
#include <string_view>

class TextBuffer;

// The decoding above, NULs left out; invalid sequences after a byte-order
// mark become U+FFFD.
std::string DecodeToUtf8(std::string bytes);

class TextFileReader
{
public:
    // `blockSize`: the bytes read at a time (at least 4).
    explicit TextFileReader(size_t blockSize = 1 << 20);

    // Opens the file and reads it through once, which decides its encoding;
    // false, after the message of FileBytes, when it is not read.
    bool Open(const wxString& path);
    // Takes the bytes of a file from memory instead.
    void SetBytes(std::string bytes);
    // Counts the text held from now on in `budget` (none: nowhere); the
    // readers of the lines count what they hold of them there too. Reading
    // throws std::bad_alloc when the budget has no room.
    void CountIn(const MemoryBudget* budget);
    const MemoryBudget* Budget() const { return budget_ ? &budget_ : nullptr; }
    // Counts `bytes` that a reader of the text holds of it beside the
    // window, in wide characters (a tag gathered from many pieces), in
    // place of what it counted so before; throws std::bad_alloc when the
    // budget has no room.
    void HoldBeside(size_t bytes) { beside_.Hold(bytes); }

    // The next line without its end; false when none is left. A line end
    // at the very end of the text adds no empty line.
    bool ReadLine(wxString& line);
    // The same into a buffer that keeps its storage from line to line.
    bool ReadLine(TextBuffer& line);
    // The same as UTF-8 bytes, valid until the next read.
    bool ReadLine(std::string_view& line);
    // ReadLine for the tag scanners: a line longer than MarkupPiece bytes
    // comes in pieces, each ending just before a '<' that lies outside
    // comments and CDATA sections, so tags and the text between them stay
    // whole and a file written on one line is never held whole. A text
    // with no such '<' for another MarkupPiece bytes is cut after a blank
    // (or, with none, where no character and no "-->" or "]]>" is split):
    // a text of many megabytes never comes whole in wide characters.
    bool ReadMarkupLine(TextBuffer& line);
    static constexpr size_t MarkupPiece = 1 << 20;
    // True when the last piece ReadMarkupLine gave ended before its line did.
    bool LineGoesOn() const { return goesOn_; }

    // The text not yet read, a part at a time as it comes: at least one
    // byte, valid until the next call; false at the end of the text and
    // once the reader Failed.
    bool ReadPart(std::string_view& part);

    // True when no line is left to read.
    bool AtEnd() const { return (pos_ >= window_.size() && ended_) || failed_; }
    // True once the bytes could not be read, or ended before the length the
    // first pass measured (after the message of FileBytes). No line is
    // handed out after that, so a line the cut left partial never is.
    bool Failed() const { return failed_; }

    // Starts reading again from the first line.
    void Rewind();

private:
    // Whole: the whole text is in the window, decoded (UTF-16).
    enum class Encoding { Utf8, Windows1252, Whole };

    // No text, as before a file is opened.
    void Empty();
    // The pass over the bytes that decides the encoding, then Rewind; false
    // when they cannot be read.
    bool Start();
    // Reads and decodes the bytes whole (UTF-16); false when they cannot be read.
    bool ReadWhole();
    // Adds the text of the next block to the window, first dropping what
    // was read when that is the larger part; false when the text has ended.
    bool More();
    void ReadBlock();
    // Room in the window for `bytes`, counted before it is taken.
    void Reserve(size_t bytes);
    // Reads on until `count` unread bytes are in the window; false when
    // the text ends first.
    bool Have(size_t count);
    // Reads on when every byte in the window is read, so AtEnd tells.
    void Ready();
    // The length of the line at pos_ up to its end or the text's end, read
    // on as needed but no further than `most` bytes.
    size_t LineLength(size_t most);
    // Moves past `length` bytes of line and the line end after them.
    void SkipLine(size_t length);
    // Ends the text after a failed read; false.
    bool Fail();
    // Where the piece of the long line at pos_ ends (offsets from pos_):
    // before the first '<' from `from` on outside sections begun in the
    // piece, or at the line's end; no further than MarkupPiece bytes on.
    size_t PieceEnd(size_t from);

    FileBytes file_;
    size_t blockSize_;
    size_t readSize_ = 4; // the bytes read at a time from the file opened
    Encoding encoding_ = Encoding::Whole;
    size_t markLength_ = 0;
    std::string window_;  // decoded text; window_[pos_] is the first unread byte
    size_t pos_ = 0;
    bool ended_ = true;   // the whole text has come into the window
    bool failed_ = false;
    bool goesOn_ = false; // the last markup piece ended amid its line
    std::string carry_;   // UTF-8 sequence begun at a block's end
    std::string block_;   // the bytes of a block that are converted
    MemoryBudget budget_; // counted in; none outside a load
    HeldMemory held_;     // the window's text, and the bytes of a whole read
    HeldMemory beside_;   // what HoldBeside counts
};
