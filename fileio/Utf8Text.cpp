/*
 * Converts between UTF-8 and wide characters by hand. Encoding sizes the whole result first and
 * then writes into storage already sized for it. Decoding reuses the caller's wide string, copies
 * runs of ASCII eight bytes at a time, and turns each stray or cut-short sequence into U+FFFD.
 */
#include "fileio/Utf8Text.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// The code point UTF-8 carries for c.
char32_t Encodable(char32_t c)
{
    // Both EncodedLength and Encode pass through here, so a surrogate is counted and written as
    // the three bytes of U+FFFD.
    return (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF ? Replacement : c;
}

size_t EncodedLength(char32_t c)
{
    c = Encodable(c);
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// Writes the UTF-8 form of c; returns the position after it.
char* Encode(char32_t c, char* out)
{
    c = Encodable(c);
    if (c < 0x80) {
        *out++ = char(c);
        return out;
    }
    // For U+00E9, the lead byte is 0xC0|0x03 = 0xC3 and the final byte is 0x80|0x29 = 0xA9.
    if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
    }
    *out++ = char(0x80 | (c & 0x3F));
    return out;
}

} // namespace

void AppendUtf8(std::string& out, char32_t c)
{
    char bytes[4];
    // Encode returns the end of the bytes it wrote, so the range append adds exactly 1 to 4 bytes.
    out.append(bytes, Encode(c, bytes));
}

size_t Utf8Length(const wxString& text)
{
    return Utf8Length(text.wc_str(), text.length());
}

void EncodeUtf8(const wxString& text, char* out)
{
    EncodeUtf8(text.wc_str(), text.length(), out);
}

size_t Utf8Length(const wchar_t* text, size_t length)
{
    size_t bytes = 0;
    for (size_t i = 0; i < length; ++i)
        bytes += EncodedLength(char32_t(text[i]));
    return bytes;
}

void EncodeUtf8(const wchar_t* text, size_t length, char* out)
{
    for (size_t i = 0; i < length; ++i)
        out = Encode(char32_t(text[i]), out);
}

void AppendUtf8(std::string& out, const wxString& text)
{
    const size_t at = out.size();
    // The string grows once to its final size, and the characters are then encoded straight into
    // the new tail.
    out.resize(at + Utf8Length(text));
    EncodeUtf8(text, &out[at]);
}

void DecodeUtf8(const char* bytes, size_t length, std::wstring& out)
{
    out.resize(length); // never more characters than bytes
    wchar_t* wide = &out[0];
    size_t n = 0;
    for (size_t i = 0; i < length;) {
        // Runs of ASCII, eight bytes at a time.
        uint64_t eight;
        // The mask tests the high bit of each of the eight bytes, and memcpy reads them without
        // any alignment requirement.
        while (i + 8 <= length && (std::memcpy(&eight, bytes + i, 8), (eight & 0x8080808080808080u) == 0)) {
            for (size_t k = 0; k < 8; ++k)
                wide[n + k] = static_cast<unsigned char>(bytes[i + k]);
            i += 8;
            n += 8;
        }
        if (i == length)
            break;
        const unsigned char b = bytes[i];
        if (b < 0x80) {
            wide[n++] = b;
            ++i;
            continue;
        }
        // A bare continuation byte (0x80 to 0xBF) gets size 0 and becomes one U+FFFD, consuming
        // that byte.
        const size_t size = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
        char32_t c = size == 4 ? b & 0x07 : size == 3 ? b & 0x0F : b & 0x1F;
        size_t k = 1;
        while (k < size && i + k < length && IsContinuation(bytes[i + k]))
            c = c << 6 | (bytes[i + k++] & 0x3F);
        // A cut-short sequence consumes only the k bytes it read. For E2 41, that gives U+FFFD
        // followed by 'A', and the 'A' is not lost.
        if (size == 0 || k < size) {
            wide[n++] = Replacement;
            i += k;
        } else {
            wide[n++] = wchar_t(c);
            i += size;
        }
    }
    out.resize(n);
}
