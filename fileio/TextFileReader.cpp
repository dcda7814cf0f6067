#include "fileio/TextFileReader.h"

#include "fileio/TextBuffer.h"
#include "fileio/Utf8Text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

// Length of the well-formed UTF-8 sequence at bytes[i], 0 when it is not one
// (overlong forms, surrogates and values above U+10FFFF are not). `cut` is
// set when the bytes end inside a sequence well-formed so far.
size_t Utf8SequenceLength(std::string_view bytes, size_t i, bool& cut)
{
    cut = false;
    const unsigned char b0 = bytes[i];
    if (b0 < 0x80)
        return 1;
    size_t n;
    unsigned char lo = 0x80, hi = 0xBF;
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
    for (size_t k = 1; k < n; ++k) {
        if (i + k == bytes.size()) {
            cut = true;
            return 0;
        }
        const unsigned char b = bytes[i + k];
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF))
            return 0;
    }
    return n;
}

size_t Utf8SequenceLength(std::string_view bytes, size_t i)
{
    bool cut;
    return Utf8SequenceLength(bytes, i, cut);
}

// How many bytes at the end begin a sequence that bytes still to come may
// complete: they wait for the next block.
size_t OpenSequence(std::string_view bytes)
{
    for (size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const size_t at = bytes.size() - back;
        if ((static_cast<unsigned char>(bytes[at]) & 0xC0) == 0x80)
            continue; // a continuation byte: its sequence began further back
        bool cut;
        Utf8SequenceLength(bytes, at, cut);
        return cut ? back : 0;
    }
    return 0;
}

// Where text[from, limit) first holds a CR or LF; limit when nowhere.
size_t LineEnd(const char* text, size_t from, size_t limit)
{
    const void* const lf = std::memchr(text + from, '\n', limit - from);
    const size_t end = lf ? static_cast<const char*>(lf) - text : limit;
    const void* const cr = std::memchr(text + from, '\r', end - from);
    return cr ? static_cast<const char*>(cr) - text : end;
}

// Length of the run of ASCII bytes at bytes[i], eight at a time.
size_t AsciiRun(std::string_view bytes, size_t i)
{
    size_t n = 0;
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

// Removes the NUL bytes from text[from] on. NUL is no character of any text
// the readers take, and a file of nothing else (a disk block never written)
// must cost nothing and give no line.
void DropNuls(std::string& text, size_t from)
{
    if (std::memchr(text.data() + from, '\0', text.size() - from))
        text.erase(std::remove(text.begin() + from, text.end(), '\0'), text.end());
}

bool StartsWith(std::string_view bytes, std::string_view mark)
{
    return bytes.substr(0, mark.size()) == mark;
}

// The bytes with every ill-formed byte made U+FFFD, appended to `out`.
void RepairUtf8(std::string_view bytes, std::string& out)
{
    for (size_t i = 0; i < bytes.size();) {
        const size_t valid = ValidUtf8Length(bytes, i);
        out.append(bytes, i, valid);
        i += valid;
        if (i < bytes.size()) {
            AppendUtf8(out, 0xFFFD);
            ++i;
        }
    }
}

std::string FromUtf16(std::string_view bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size() / 2 * 3); // three bytes a unit at most
    auto unit = [&](size_t i) {
        const unsigned char a = bytes[i], b = bytes[i + 1];
        return char32_t(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    size_t i = 2;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (c != 0)
            AppendUtf8(out, c); // a lone surrogate becomes U+FFFD
    }
    if (i < bytes.size()) // an odd byte at the end
        AppendUtf8(out, 0xFFFD);
    return out;
}

void FromWindows1252(std::string_view bytes, std::string& out)
{
    // 0x80 to 0x9F; the five codes Windows leaves undefined keep their C1 value.
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    for (unsigned char b : bytes)
        if (b != 0)
            AppendUtf8(out, b >= 0x80 && b < 0xA0 ? char32_t(high[b - 0x80]) : char32_t(b));
}

bool IsUtf16(std::string_view bytes)
{
    return StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF");
}

// How far into the bytes their UTF-8 text starts (past a mark), when they
// need no converting; npos when they do.
size_t Utf8TextStart(std::string_view bytes)
{
    const size_t start = StartsWith(bytes, Utf8Mark) ? Utf8Mark.size() : 0;
    if (start == 0 && IsUtf16(bytes))
        return std::string_view::npos;
    return ValidUtf8Length(bytes, start) == bytes.size() - start ? start : std::string_view::npos;
}

// The text of bytes that need converting.
std::string ConvertToUtf8(std::string_view bytes)
{
    if (IsUtf16(bytes))
        return FromUtf16(bytes, bytes[0] == '\xFE');
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    if (StartsWith(bytes, Utf8Mark)) {
        RepairUtf8(bytes.substr(Utf8Mark.size()), out);
        DropNuls(out, 0);
    } else
        FromWindows1252(bytes, out);
    return out;
}

} // namespace

std::string DecodeToUtf8(std::string bytes)
{
    const size_t start = Utf8TextStart(bytes);
    if (start == std::string_view::npos)
        return ConvertToUtf8(bytes);
    bytes.erase(0, start);
    DropNuls(bytes, 0);
    return bytes;
}

TextFileReader::TextFileReader(size_t blockSize)
    : blockSize_(blockSize)
{
}

bool TextFileReader::Open(const wxString& path)
{
    Empty();
    return file_.Open(path) && Start();
}

void TextFileReader::SetBytes(std::string bytes)
{
    Empty();
    file_.SetBytes(std::move(bytes));
    Start();
}

void TextFileReader::CountIn(const MemoryBudget* budget)
{
    held_.CountIn(budget);
    beside_.CountIn(budget);
    budget_ = budget ? *budget : MemoryBudget();
    held_.Hold(window_.size());
}

void TextFileReader::Empty()
{
    window_.clear();
    pos_ = 0;
    ended_ = true;
    failed_ = false;
    goesOn_ = false;
    encoding_ = Encoding::Whole;
}

bool TextFileReader::Fail()
{
    failed_ = ended_ = true;
    return false;
}

bool TextFileReader::Start()
{
    // A small file comes whole in its first block, and takes no more memory.
    readSize_ = std::max<size_t>(4, std::min(blockSize_, file_.Length() + 1));
    // The block, after the start of a sequence the block before left open.
    block_.resize(readSize_ + 3);
    size_t got, open = 0, length = 0;
    bool valid = true;
    do {
        if (!file_.Read(&block_[open], readSize_, got))
            return Fail();
        const std::string_view bytes(block_.data(), open + got);
        if (length == 0) {
            if (IsUtf16(bytes))
                return ReadWhole();
            markLength_ = StartsWith(bytes, Utf8Mark) ? Utf8Mark.size() : 0;
        }
        length += got;
        if (valid && markLength_ == 0) { // after a mark the text is UTF-8 anyway
            open = got < readSize_ ? 0 : OpenSequence(bytes);
            valid = ValidUtf8Length(bytes.substr(0, bytes.size() - open), 0) == bytes.size() - open;
            std::memmove(&block_[0], bytes.data() + bytes.size() - open, open);
        }
    } while (got == readSize_);
    encoding_ = valid || markLength_ ? Encoding::Utf8 : Encoding::Windows1252;
    file_.Limit(length);
    Rewind();
    return true;
}

bool TextFileReader::ReadWhole()
{
    if (!file_.Rewind())
        return Fail();
    std::string bytes;
    // The bytes and their text (1.5 times as long at most) are held at once.
    const size_t room = file_.Length() + readSize_; // room for the last block read
    held_.Hold(room + room / 2 * 3);
    bytes.reserve(room);
    size_t got;
    do {
        const size_t at = bytes.size();
        bytes.resize(at + readSize_);
        if (!file_.Read(&bytes[at], readSize_, got))
            return Fail();
        bytes.resize(at + got);
    } while (got == readSize_);
    file_.Close();
    window_ = ConvertToUtf8(bytes);
    std::string().swap(bytes);
    held_.Hold(window_.size());
    return true;
}

void TextFileReader::Rewind()
{
    pos_ = 0;
    goesOn_ = false;
    if (encoding_ == Encoding::Whole || failed_)
        return;
    window_.clear();
    carry_.clear();
    char mark[3];
    size_t got;
    ended_ = false;
    if (!file_.Rewind() || !file_.Read(mark, markLength_, got))
        Fail();
    Ready();
}

bool TextFileReader::More()
{
    if (ended_)
        return false;
    // Dropping the read part moves no more bytes than were read since.
    if (pos_ > 0 && pos_ >= window_.size() - pos_) {
        window_.erase(0, pos_);
        pos_ = 0;
        // Room a long line took goes back once the line is read.
        if (window_.capacity() > 4 * (window_.size() + readSize_))
            window_.shrink_to_fit();
    }
    const size_t before = window_.size();
    while (window_.size() == before && !ended_)
        ReadBlock();
    return window_.size() > before;
}

void TextFileReader::ReadBlock()
{
    size_t got;
    // A byte of Windows-1252 becomes three of UTF-8 at most.
    Reserve(window_.size() + carry_.size() + (encoding_ == Encoding::Windows1252 ? 3 : 1) * readSize_);
    if (encoding_ == Encoding::Windows1252) {
        block_.resize(readSize_);
        if (!file_.Read(&block_[0], readSize_, got)) {
            Fail();
            return;
        }
        ended_ = got < readSize_;
        FromWindows1252(std::string_view(block_.data(), got), window_);
        return;
    }
    // UTF-8 is read straight into the window and checked there; a sequence
    // the block's end cuts waits for the next block, and ill-formed bytes
    // (the file changed since it was first read, or follows a mark) become
    // U+FFFD.
    const size_t from = window_.size();
    window_ += carry_;
    const size_t at = window_.size();
    window_.resize(at + readSize_);
    if (!file_.Read(&window_[at], readSize_, got)) {
        Fail();
        return;
    }
    window_.resize(at + got);
    ended_ = got < readSize_;
    const std::string_view fresh(window_.data() + from, window_.size() - from);
    const size_t open = ended_ ? 0 : OpenSequence(fresh);
    carry_.assign(fresh.substr(fresh.size() - open));
    window_.resize(window_.size() - open);
    const size_t valid = from + ValidUtf8Length(window_, from);
    if (valid < window_.size()) {
        std::string repaired;
        RepairUtf8(std::string_view(window_).substr(valid), repaired);
        window_.replace(valid, std::string::npos, repaired);
    }
    DropNuls(window_, from);
}

void TextFileReader::Reserve(size_t bytes)
{
    // Counted as far as it is written: room reserved and never written
    // takes no memory.
    if (bytes > window_.capacity()) {
        held_.Hold(window_.size() + bytes); // both while the text moves
        window_.reserve(std::max(bytes, 2 * window_.capacity()));
    }
    held_.Hold(bytes);
}

bool TextFileReader::Have(size_t count)
{
    while (window_.size() - pos_ < count)
        if (!More())
            return false;
    return true;
}

void TextFileReader::Ready()
{
    if (pos_ >= window_.size())
        More();
}

size_t TextFileReader::LineLength(size_t most)
{
    size_t n = 0;
    for (;;) {
        const char* text = window_.data() + pos_;
        const size_t limit = std::min(window_.size() - pos_, most);
        n = LineEnd(text, n, limit);
        if (n < limit || n == most || !More())
            return n;
    }
}

void TextFileReader::SkipLine(size_t length)
{
    pos_ += length;
    if (pos_ < window_.size()) {
        const bool crlf = window_[pos_] == '\r' && Have(2) && window_[pos_ + 1] == '\n';
        pos_ += crlf ? 2 : 1;
    }
    Ready();
}

bool TextFileReader::ReadLine(wxString& line)
{
    goesOn_ = false;
    if (AtEnd())
        return false;
    const size_t length = LineLength(std::string::npos);
    if (failed_) {
        line.clear();
        return false;
    }
    line = length ? wxString::FromUTF8Unchecked(window_.data() + pos_, length) : wxString();
    SkipLine(length);
    return true;
}

bool TextFileReader::ReadLine(TextBuffer& line)
{
    std::string_view bytes;
    const bool read = ReadLine(bytes);
    line.AssignUtf8(bytes.data(), bytes.size());
    return read;
}

bool TextFileReader::ReadLine(std::string_view& line)
{
    line = {};
    goesOn_ = false;
    Ready(); // the line before may go from the window now
    if (AtEnd())
        return false;
    const size_t length = LineLength(std::string::npos);
    if (pos_ + length < window_.size() && window_[pos_ + length] == '\r')
        Have(length + 2); // the LF that may follow
    if (failed_)
        return false;
    line = std::string_view(window_.data() + pos_, length);
    // Past the line end without reading on, so the line stays in the window.
    pos_ += length;
    if (pos_ < window_.size()) {
        const bool crlf = window_[pos_] == '\r' && pos_ + 1 < window_.size() && window_[pos_ + 1] == '\n';
        pos_ += crlf ? 2 : 1;
    }
    return true;
}

bool TextFileReader::ReadMarkupLine(TextBuffer& line)
{
    if (AtEnd())
        return false;
    size_t end = LineLength(MarkupPiece);
    if (end == MarkupPiece)
        end = PieceEnd(end);
    if (failed_) {
        line.Clear();
        goesOn_ = false;
        return false;
    }
    line.AssignUtf8(window_.data() + pos_, end);
    goesOn_ = !(pos_ + end == window_.size() || window_[pos_ + end] == '\n' || window_[pos_ + end] == '\r');
    if (goesOn_)
        pos_ += end;
    else
        SkipLine(end); // the line, or the rest of it as its last piece
    return true;
}

bool TextFileReader::ReadPart(std::string_view& part)
{
    Ready();
    if (failed_ || pos_ >= window_.size())
        return false;
    part = std::string_view(window_.data() + pos_, window_.size() - pos_);
    pos_ = window_.size();
    return true;
}

size_t TextFileReader::PieceEnd(size_t from)
{
    static const std::pair<std::string_view, std::string_view> sections[] = {{"<!--", "-->"},
                                                                            {"<![CDATA[", "]]>"}};
    const size_t most = from + MarkupPiece;
    Have(most + 1);
    const std::string_view all(window_.data() + pos_, window_.size() - pos_);
    const std::string_view text = all.substr(0, most);
    for (size_t at = from;;) {
        at = text.find_first_of("<\n\r", at);
        if (at == std::string_view::npos)
            break;
        if (text[at] != '<')
            return at;
        // A section opened in the piece and not closed before `at` is passed.
        size_t resume = 0;
        for (const auto& [open, close] : sections) {
            const std::string_view piece = text.substr(0, at);
            const size_t opened = piece.rfind(open);
            if (opened != std::string_view::npos && piece.find(close, opened) == std::string_view::npos) {
                const size_t closed = text.find(close, at);
                resume = closed == std::string_view::npos ? text.size() : closed + close.size();
            }
        }
        if (resume == 0)
            return at;
        at = resume;
    }
    if (text.size() < most)
        return text.size(); // the text ends first
    // Cut after the last blank that follows every '>', so no tag is split
    // and a KML position is cut where a line end might cut it.
    const size_t lastTag = text.rfind('>');
    const size_t floor = lastTag == std::string_view::npos ? from : std::max(from, lastTag + 1);
    const size_t blank = text.find_last_of(" \t");
    if (blank != std::string_view::npos && blank >= floor)
        return blank + 1;
    const auto inCharacter = [&](size_t at) {
        return at < all.size() && (static_cast<unsigned char>(all[at]) & 0xC0) == 0x80;
    };
    size_t at = most;
    while (at > floor && (inCharacter(at) || text[at - 1] == '-' || text[at - 1] == ']'))
        --at;
    if (at > floor)
        return at;
    for (at = most; inCharacter(at); --at)
        ;
    return at;
}
