/*
 * Decodes a file's bytes to UTF-8 and hands out its lines. Utf8TextStart decides whether the bytes
 * can be used where they lie: valid UTF-8, after an optional mark. If not, ConvertToUtf8 picks a
 * converter by the leading mark and the result lives in converted_. Use points text_ at whichever
 * holds the text and sets pos_ to 0. NextLine and ReadMarkupLine then move pos_ forward, so reads
 * must follow Open or SetBytes and run front to back unless Rewind is called.
 */
#include "mapdata/TextFileReader.h"

#include "mapdata/TextBuffer.h"
#include "mapdata/Utf8Text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

// Length of the well-formed UTF-8 sequence at bytes[i], 0 when it is not one
// (overlong forms, surrogates and values above U+10FFFF are not).
size_t Utf8SequenceLength(std::string_view bytes, size_t i)
{
    const unsigned char b0 = bytes[i];
    if (b0 < 0x80)
        return 1;
    size_t n;
    // lo and hi bound only the second byte; later bytes must always be 0x80 to 0xBF. E0 needs at
    // least A0 (no overlong form), ED at most 9F (no surrogate), F0 at least 90, and F4 at most 8F
    // (nothing above U+10FFFF).
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 are refused, since they could only start overlong two-byte forms.
    if (b0 >= 0xC2 && b0 <= 0xDF)
        n = 2;
    else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else
        return 0;
    // A sequence cut off by the end of the bytes counts as ill-formed.
    if (i + n > bytes.size())
        return 0;
    for (size_t k = 1; k < n; ++k) {
        const unsigned char b = bytes[i + k];
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF))
            return 0;
    }
    return n;
}

// Length of the run of ASCII bytes at bytes[i], eight at a time.
size_t AsciiRun(std::string_view bytes, size_t i)
{
    size_t n = 0;
    // Tests eight bytes at once by their high bits, read through memcpy so no aligned load is
    // needed. The first block holding a non-ASCII byte stops the loop, and the byte loop below
    // counts the ASCII bytes before it, then any tail shorter than eight.
    for (uint64_t eight; i + n + 8 <= bytes.size(); n += 8) {
        std::memcpy(&eight, bytes.data() + i + n, 8);
        if (eight & 0x8080808080808080u)
            break;
    }
    while (i + n < bytes.size() && static_cast<unsigned char>(bytes[i + n]) < 0x80)
        ++n;
    return n;
}

// Length of the well-formed text from bytes[from]: all of it when it is valid UTF-8.
size_t ValidUtf8Length(std::string_view bytes, size_t from)
{
    // Alternates ASCII runs and multi-byte sequences until the end or the first ill-formed byte.
    // The count is taken from `from`, not from 0.
    size_t i = from;
    while (i < bytes.size()) {
        i += AsciiRun(bytes, i);
        if (i == bytes.size())
            break;
        const size_t n = Utf8SequenceLength(bytes, i);
        if (n == 0)
            break;
        i += n;
    }
    return i - from;
}

bool StartsWith(std::string_view bytes, std::string_view mark)
{
    return bytes.substr(0, mark.size()) == mark;
}

// The bytes after a UTF-8 mark with every ill-formed byte made U+FFFD.
std::string RepairUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    // Starts past the mark; ConvertToUtf8 calls this only when the mark is there. Each ill-formed
    // byte gives one U+FFFD and is skipped alone. E2 82 at the very end fails as cut off, then 82
    // fails as a lead byte: two U+FFFD.
    for (size_t i = Utf8Mark.size(); i < bytes.size();) {
        const size_t valid = ValidUtf8Length(bytes, i);
        out.append(bytes, i, valid);
        i += valid;
        if (i < bytes.size()) {
            AppendUtf8(out, 0xFFFD);
            ++i;
        }
    }
    return out;
}

std::string FromUtf16(std::string_view bytes, bool bigEndian)
{
    std::string out;
    auto unit = [&](size_t i) {
        const unsigned char a = bytes[i], b = bytes[i + 1];
        return char32_t(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    // Unit 0 is the two-byte mark.
    size_t i = 2;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        // A high surrogate joins a following low one. D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600, and i steps past both units.
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(out, c); // a lone surrogate becomes U+FFFD
    }
    if (i < bytes.size()) // an odd byte at the end
        AppendUtf8(out, 0xFFFD);
    return out;
}

std::string FromWindows1252(std::string_view bytes)
{
    // 0x80 to 0x9F; the five codes Windows leaves undefined keep their C1 value.
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::string out;
    // Bytes from 0x80 up take more than one byte in UTF-8, so a quarter more is reserved; the
    // string still grows past that when needed.
    out.reserve(bytes.size() + bytes.size() / 4);
    // Only 0x80 to 0x9F go through the table; every other byte is taken as the code point of the
    // same value. Every byte thus maps, and this decoding cannot fail.
    for (unsigned char b : bytes)
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? char32_t(high[b - 0x80]) : char32_t(b));
    return out;
}

// How far into the bytes their UTF-8 text starts (past a mark), when they
// need no converting; npos when they do.
size_t Utf8TextStart(std::string_view bytes)
{
    const size_t start = StartsWith(bytes, Utf8Mark) ? Utf8Mark.size() : 0;
    // A UTF-16 mark with no UTF-8 mark sends the bytes to conversion without a scan.
    if (start == 0 && (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")))
        return std::string_view::npos;
    // Usable in place only when the scan reaches the end. An empty file gives start 0 and is used
    // as it is.
    return ValidUtf8Length(bytes, start) == bytes.size() - start ? start : std::string_view::npos;
}

// The text of bytes that need converting.
std::string ConvertToUtf8(std::string_view bytes)
{
    // A UTF-8 mark is checked first; bytes with it arrive here only when ill-formed, so they are
    // repaired. Bytes with no mark fall through to Windows-1252.
    if (StartsWith(bytes, Utf8Mark))
        return RepairUtf8(bytes);
    if (StartsWith(bytes, "\xFF\xFE"))
        return FromUtf16(bytes, false);
    if (StartsWith(bytes, "\xFE\xFF"))
        return FromUtf16(bytes, true);
    return FromWindows1252(bytes);
}

} // namespace

std::string DecodeToUtf8(std::string bytes)
{
    const size_t start = Utf8TextStart(bytes);
    if (start == std::string_view::npos)
        return ConvertToUtf8(bytes);
    // Valid text loses only its mark and returns in the same string.
    bytes.erase(0, start);
    return bytes;
}

bool TextFileReader::Open(const wxString& path)
{
    // Drops text converted from a previous file.
    converted_.clear();
    if (!file_.Open(path)) {
        // An empty text makes the first ReadLine return false.
        Use({});
        return false;
    }
    const std::string_view bytes = file_.Bytes();
    const size_t start = Utf8TextStart(bytes);
    if (start != std::string_view::npos) {
        // text_ views the bytes of file_, which must stay open while lines are read.
        Use(bytes.substr(start));
    } else {
        converted_ = ConvertToUtf8(bytes);
        // Closed only after ConvertToUtf8 has read the bytes; from here text_ views converted_
        // alone.
        file_.Close();
        Use(converted_);
    }
    return true;
}

void TextFileReader::SetBytes(std::string bytes)
{
    // Leaves nothing of a previous file; text_ then views converted_.
    file_.Close();
    converted_ = DecodeToUtf8(std::move(bytes));
    Use(converted_);
}

void TextFileReader::Use(std::string_view text)
{
    text_ = text;
    Rewind();
}

bool TextFileReader::NextLine(size_t& begin, size_t& length)
{
    // A line end that closes the text leaves pos_ at its size, so no empty last line follows.
    if (pos_ >= text_.size())
        return false;
    const char* text = text_.data();
    size_t end = pos_;
    while (end < text_.size() && text[end] != '\n' && text[end] != '\r')
        ++end;
    begin = pos_;
    length = end - pos_;
    // Steps past one end character, and past the LF of a CR LF too. "a\r\nb" gives "a" then "b";
    // "a\n\nb" gives "a", "" and "b".
    pos_ = end + 1;
    if (end < text_.size() && text[end] == '\r' && pos_ < text_.size() && text[pos_] == '\n')
        ++pos_;
    return true;
}

bool TextFileReader::ReadLine(wxString& line)
{
    size_t begin, length;
    if (!NextLine(begin, length))
        return false;
    // An empty line skips conversion; the UTF-8 is not checked again, as text_ holds the decoded
    // text.
    line = length ? wxString::FromUTF8Unchecked(text_.data() + begin, length) : wxString();
    return true;
}

bool TextFileReader::ReadLine(TextBuffer& line)
{
    size_t begin, length;
    if (!NextLine(begin, length))
        return false;
    line.AssignUtf8(text_.data() + begin, length);
    return true;
}

bool TextFileReader::ReadMarkupLine(TextBuffer& line)
{
    size_t end = pos_;
    const size_t limit = std::min(text_.size(), pos_ + MarkupPiece);
    while (end < limit && text_[end] != '\n' && text_[end] != '\r')
        ++end;
    // A line end within MarkupPiece bytes, or text ending first, means the line is short enough to
    // read whole.
    if (end < limit || end == text_.size())
        return ReadLine(line);
    // The cut is searched from the limit on, so a piece can run past MarkupPiece until the first
    // '<' outside a section.
    end = PieceEnd(end);
    if (end == text_.size() || text_[end] == '\n' || text_[end] == '\r')
        return ReadLine(line); // the rest of the line is its last piece
    // pos_ is left on the '<', so the next call starts with the tag.
    line.AssignUtf8(text_.data() + pos_, end - pos_);
    pos_ = end;
    return true;
}

size_t TextFileReader::PieceEnd(size_t from) const
{
    static const std::pair<std::string_view, std::string_view> sections[] = {{"<!--", "-->"},
                                                                            {"<![CDATA[", "]]>"}};
    // Each pass moves to the next '<' or line end. Only a '<' can end a piece, unless a section is
    // open.
    size_t at = from;
    for (;;) {
        while (at < text_.size() && text_[at] != '<' && text_[at] != '\n' && text_[at] != '\r')
            ++at;
        if (at == text_.size() || text_[at] != '<')
            return at;
        // A section opened in the piece and not closed before `at` is passed.
        const std::string_view piece = text_.substr(pos_, at - pos_);
        size_t resume = 0;
        for (const auto& [open, close] : sections) {
            const size_t opened = piece.rfind(open);
            // A section counts as open when its last opening in the piece has no close after it.
            if (opened != std::string_view::npos && piece.find(close, opened) == std::string_view::npos) {
                const size_t closed = text_.find(close, at);
                // The scan resumes past the close found from `at`, or at the end of the text when
                // it is never closed.
                resume = closed == std::string_view::npos ? text_.size() : closed + close.size();
            }
        }
        // resume stays 0 only when no section is open, since a found close always gives a value
        // above 0.
        if (resume == 0)
            return at;
        at = resume;
    }
}

void TextFileReader::Rewind()
{
    // Makes the next read return the first line; text_ is kept.
    pos_ = 0;
}
