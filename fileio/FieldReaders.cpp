#include "fileio/FieldReaders.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <vector>

const wxString BlankChars = " \t";
const wxString FieldSeparators = "\t ,";

namespace {

bool IsWhiteSpace(wchar_t c)
{
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

// One of BlankChars.
bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The C locale, so that "1.5" reads as one and a half under any user locale.
locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

// Length of the decimal number (optional white space, sign, digits with an
// optional point, optional exponent) at the front of the n characters of
// text; 0 when there is none. `start`: where its sign or first digit is, 0
// when there is none.
size_t DecimalEnd(const wchar_t* text, size_t n, bool allowFraction, size_t& start)
{
    size_t i = 0;
    while (i < n && IsWhiteSpace(text[i]))
        ++i;
    start = i;
    if (i < n && (text[i] == L'+' || text[i] == L'-'))
        ++i;
    const size_t integer = i;
    while (i < n && IsDigit(text[i]))
        ++i;
    size_t digits = i - integer;
    if (allowFraction && i < n && text[i] == L'.') {
        size_t after = i + 1;
        while (after < n && IsDigit(text[after]))
            ++after;
        if (digits + (after - i - 1) > 0) {
            digits += after - i - 1;
            i = after;
        }
    }
    if (digits == 0) {
        start = 0;
        return 0;
    }
    if (allowFraction && i < n && (text[i] == L'e' || text[i] == L'E')) {
        size_t e = i + 1;
        if (e < n && (text[e] == L'+' || text[e] == L'-'))
            ++e;
        if (e < n && IsDigit(text[e])) {
            while (e < n && IsDigit(text[e]))
                ++e;
            i = e;
        }
    }
    return i;
}

// The number text[start, end) that DecimalEnd found, as ASCII with its
// exponent's 'E' as 'e', into `ascii`.
void NarrowDecimal(const wchar_t* text, size_t start, size_t end, char* ascii)
{
    for (size_t k = start; k < end; ++k)
        ascii[k - start] = text[k] == L'E' ? 'e' : char(text[k]);
}

size_t ScanDecimal(const wchar_t* text, size_t n, bool allowFraction, std::string& ascii)
{
    size_t start;
    const size_t end = DecimalEnd(text, n, allowFraction, start);
    ascii.assign(end - start, '\0');
    NarrowDecimal(text, start, end, &ascii[0]);
    return end;
}

// The rest after a number of `used` characters: a rest of one character is
// dropped, and with drop the character after the number too.
void ConsumeNumber(TextBuffer& src, size_t used, bool drop)
{
    src.Skip(used);
    if (src.Length() < 2)
        src.Skip(src.Length()); // skipped, not cleared: the line stays whole for messages
    else if (drop)
        src.Skip(1);
}

// The number of the `length` characters of ascii, which end in a NUL.
double ToDouble(const char* ascii, size_t length)
{
    // from_chars reads the common case fast and rounds as strtod does; it
    // takes no '+' and leaves values beyond the range of a double to strtod.
    const char* first = ascii + (length > 0 && ascii[0] == '+');
    const char* last = ascii + length;
    double value;
    const auto read = std::from_chars(first, last, value);
    if (read.ec == std::errc() && read.ptr == last)
        return value;
    value = strtod_l(ascii, nullptr, CLocale());
    if (std::isinf(value))
        return value > 0 ? DBL_MAX : -DBL_MAX;
    return value;
}

int ToInt(const std::string& ascii)
{
    const bool negative = !ascii.empty() && ascii[0] == '-';
    long long value = 0;
    for (char c : ascii) {
        if (c < '0' || c > '9')
            continue;
        value = value * 10 + (c - '0');
        if (value > 1LL + INT_MAX) // saturated; more digits change nothing
            value = 1LL + INT_MAX;
    }
    if (negative)
        return value > INT_MAX ? INT_MIN : -int(value);
    return value > INT_MAX ? INT_MAX : int(value);
}

int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return 0;
}

// The sets are a few characters long: a plain loop beats a search.
bool Contains(const wxString& chars, wchar_t c)
{
    const wchar_t* set = chars.wc_str();
    for (size_t i = 0, n = chars.length(); i < n; ++i)
        if (set[i] == c)
            return true;
    return false;
}

// Runs a reader of a TextBuffer on a wxString, leaving the unread rest in it.
template <typename Reader>
auto OnString(wxString& src, Reader read)
{
    TextBuffer buffer(src);
    const size_t before = buffer.Length();
    auto result = read(buffer);
    if (buffer.Length() != before)
        src = buffer.Rest();
    return result;
}

} // namespace

int GetInt(TextBuffer& src)
{
    TrimLeftChars(src, BlankChars);
    std::string ascii;
    const size_t used = ScanDecimal(src.Data(), src.Length(), false, ascii);
    ConsumeNumber(src, used, true);
    return used ? ToInt(ascii) : 0;
}

double GetDouble(TextBuffer& src, bool dropDelimiter)
{
    TrimLeftChars(src, BlankChars);
    std::string ascii;
    const size_t used = ScanDecimal(src.Data(), src.Length(), true, ascii);
    ConsumeNumber(src, used, dropDelimiter);
    return used ? ToDouble(ascii.c_str(), ascii.size()) : 0.0;
}

namespace {

// GetToken on `length` characters at `text` (wide, or UTF-8 bytes with an
// ASCII delimiter), into `token`; returns how many were consumed.
template <typename Char, typename Text>
size_t ReadToken(const Char* text, size_t length, Char delim, Text& token)
{
    const Char quote = '"';
    bool inQuotes = false;
    Char previous = ' ';
    size_t i = 0;
    while (i < length) {
        // Ordinary characters go over in one piece.
        size_t run = i;
        while (run < length && text[run] != quote && (inQuotes || text[run] != delim))
            ++run;
        if (run > i) {
            token.append(text + i, run - i);
            previous = text[run - 1];
            i = run;
            continue;
        }
        const Char c = text[i++];
        if (c != quote)
            break; // the delimiter, outside quotes
        const bool wasInside = inQuotes;
        inQuotes = !inQuotes;
        if (!wasInside && previous == quote)
            token += quote;
        if (delim == quote && wasInside)
            break;
        previous = quote;
    }
    return i;
}

} // namespace

wxString GetToken(TextBuffer& src, wxChar delim)
{
    wxString token;
    src.Skip(ReadToken(src.Data(), src.Length(), wchar_t(delim), token));
    return token;
}

std::string GetToken(std::string_view& src, char delim)
{
    std::string token;
    src.remove_prefix(ReadToken(src.data(), src.size(), delim, token));
    return token;
}

int GetHexByte(TextBuffer& src)
{
    TrimLeftChars(src, BlankChars);
    if (src.Length() < 2)
        return 0;
    const int value = 16 * HexDigit(src.At(0)) + HexDigit(src.At(1));
    src.Skip(2);
    return value;
}

void TrimLeftChars(TextBuffer& s, const wxString& chars)
{
    size_t n = 0;
    while (n < s.Length() && Contains(chars, s.At(n)))
        ++n;
    s.Skip(n);
}

void TrimRightChars(TextBuffer& s, const wxString& chars)
{
    size_t n = 0;
    while (n < s.Length() && Contains(chars, s.At(s.Length() - 1 - n)))
        ++n;
    s.DropBack(n);
}

int GetInt(wxString& src)
{
    return OnString(src, [](TextBuffer& b) { return GetInt(b); });
}

double GetDouble(wxString& src, bool dropDelimiter)
{
    return OnString(src, [&](TextBuffer& b) { return GetDouble(b, dropDelimiter); });
}

wxString GetToken(wxString& src, wxChar delim)
{
    return OnString(src, [&](TextBuffer& b) { return GetToken(b, delim); });
}

int GetHexByte(wxString& src)
{
    return OnString(src, [](TextBuffer& b) { return GetHexByte(b); });
}

void TrimLeftChars(wxString& s, const wxString& chars)
{
    OnString(s, [&](TextBuffer& b) { TrimLeftChars(b, chars); return 0; });
}

void TrimRightChars(wxString& s, const wxString& chars)
{
    OnString(s, [&](TextBuffer& b) { TrimRightChars(b, chars); return 0; });
}

std::string_view ReadLineHead(std::string_view bytes, TextBuffer& text)
{
    const auto separator = [](char c) { return c == '\t' || c == ' ' || c == ','; };
    size_t first = 0, end = bytes.size();
    while (first < end && separator(bytes[first]))
        ++first;
    while (end > first && separator(bytes[end - 1]))
        --end;
    size_t cut = std::min(end, first + LongLineHead);
    while (cut < end && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
        --cut; // not within a character
    text.AssignUtf8(bytes.data() + first, cut - first);
    return bytes.substr(cut, end - cut);
}

wxArrayString SplitLines(const wxString& text)
{
    // Collected first: wxArrayString grows in fixed steps, copying every line each time.
    std::vector<wxString> found;
    TextBuffer rest(text);
    while (!rest.Empty())
        found.push_back(GetToken(rest, L'\n'));
    wxArrayString lines;
    lines.Alloc(found.size());
    for (wxString& line : found)
        lines.Add(std::move(line));
    return lines;
}

bool IsNumber(const wxString& text)
{
    double ignored;
    return ReadNumber(text.wc_str(), text.length(), ignored);
}

bool ReadNumber(const wchar_t* text, size_t n, double& value)
{
    size_t begin = 0, end = n;
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    size_t start;
    if (begin == end || DecimalEnd(text + begin, end - begin, true, start) != end - begin)
        return false;
    // Most numbers fit on the stack; a number of any length is read.
    const size_t length = end - begin - start;
    char shortText[64];
    std::string longText;
    char* const ascii = length < sizeof shortText ? shortText : (longText.resize(length + 1), &longText[0]);
    NarrowDecimal(text + begin, start, end - begin, ascii);
    ascii[length] = '\0';
    value = ToDouble(ascii, length);
    return true;
}
