#include "mapdata/TextFileReader.h"

#include <cstdio>

namespace {

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Length of the well-formed UTF-8 sequence at bytes[i], 0 when it is not one
// (overlong forms, surrogates and values above U+10FFFF are not).
size_t Utf8SequenceLength(const std::string& bytes, size_t i)
{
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
    if (i + n > bytes.size())
        return 0;
    for (size_t k = 1; k < n; ++k) {
        const unsigned char b = bytes[i + k];
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF))
            return 0;
    }
    return n;
}

bool IsValidUtf8(const std::string& bytes)
{
    for (size_t i = 0; i < bytes.size();) {
        const size_t n = Utf8SequenceLength(bytes, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string RepairUtf8(const std::string& bytes, size_t from)
{
    std::string out;
    out.reserve(bytes.size() - from);
    size_t run = from; // the well-formed bytes from here on are copied in one go
    for (size_t i = from; i < bytes.size();) {
        const size_t n = Utf8SequenceLength(bytes, i);
        if (n != 0) {
            i += n;
            continue;
        }
        out.append(bytes, run, i - run);
        AppendUtf8(out, 0xFFFD);
        run = ++i;
    }
    out.append(bytes, run, std::string::npos);
    return out;
}

std::string FromUtf16(const std::string& bytes, bool bigEndian)
{
    std::string out;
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
        AppendUtf8(out, c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c);
    }
    if (i < bytes.size()) // an odd byte at the end
        AppendUtf8(out, 0xFFFD);
    return out;
}

std::string FromWindows1252(const std::string& bytes)
{
    // 0x80 to 0x9F; the five codes Windows leaves undefined keep their C1 value.
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (unsigned char b : bytes)
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? char32_t(high[b - 0x80]) : char32_t(b));
    return out;
}

} // namespace

std::string DecodeToUtf8(const std::string& bytes)
{
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return RepairUtf8(bytes, 3);
    if (bytes.compare(0, 2, "\xFF\xFE") == 0)
        return FromUtf16(bytes, false);
    if (bytes.compare(0, 2, "\xFE\xFF") == 0)
        return FromUtf16(bytes, true);
    if (IsValidUtf8(bytes))
        return bytes;
    return FromWindows1252(bytes);
}

bool TextFileReader::Open(const wxString& path)
{
    FILE* file = std::fopen(path.fn_str(), "rb");
    if (!file)
        return false;
    std::string bytes;
    char chunk[1 << 16];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, n);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    if (ok)
        SetBytes(bytes);
    return ok;
}

void TextFileReader::SetBytes(const std::string& bytes)
{
    text_ = DecodeToUtf8(bytes);
    pos_ = 0;
    stream_.reset();
    memory_.reset();
}

bool TextFileReader::ReadLine(wxString& line)
{
    if (pos_ >= text_.size())
        return false;
    size_t end = text_.find_first_of("\r\n", pos_);
    if (end == std::string::npos)
        end = text_.size();
    line = end > pos_ ? wxString::FromUTF8Unchecked(text_.data() + pos_, end - pos_) : wxString();
    pos_ = end + 1;
    if (end < text_.size() && text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n')
        ++pos_;
    return true;
}

void TextFileReader::Rewind()
{
    pos_ = 0;
    stream_.reset();
    memory_.reset();
}

wxTextInputStream& TextFileReader::Stream()
{
    if (!stream_) {
        memory_ = std::make_unique<wxMemoryInputStream>(text_.data(), text_.size());
        stream_ = std::make_unique<wxTextInputStream>(*memory_, wxS(" \t"), wxConvUTF8);
    }
    return *stream_;
}
