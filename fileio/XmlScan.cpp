#include "fileio/XmlScan.h"

#include <algorithm>
#include <set>

#include <wx/crt.h>

#include "fileio/Utf8Text.h"
#include "fileio/XmlTags.h"

namespace {

// The character of a numeric reference body ("#65", "#x41"), or 0 when the
// body is not one or names a character XML cannot hold.
char32_t NumericReference(std::string_view body)
{
    if (body.size() < 2 || body[0] != '#')
        return 0;
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const size_t first = hex ? 2 : 1;
    if (first >= body.size())
        return 0;
    char32_t code = 0;
    for (size_t i = first; i < body.size(); ++i)
    {
        const char c = body[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return 0;
        code = code * (hex ? 16 : 10) + digit;
        if (code > 0x10FFFF)
            return 0;
    }
    const bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
                         || (code >= 0xE000 && code <= 0xFFFD) || code >= 0x10000;
    return allowed ? code : 0;
}

char32_t NamedEntity(std::string_view body)
{
    if (body == "amp") return '&';
    if (body == "lt") return '<';
    if (body == "gt") return '>';
    if (body == "quot") return '"';
    if (body == "apos") return '\'';
    if (body == "nbsp") return ' ';
    return 0;
}

// Appends `length` wide characters to UTF-8 text.
void AppendWide(std::string& out, const wchar_t* text, size_t length)
{
    const size_t at = out.size();
    out.resize(at + Utf8Length(text, length));
    EncodeUtf8(text, length, &out[at]);
}

} // namespace

std::string DecodeUtf8XmlEntities(std::string_view text)
{
    // The longest body worth looking at: "#x10FFFF" and a few leading zeros.
    const size_t longestBody = 12;
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size())
    {
        const size_t amp = text.find('&', i);
        if (amp == std::string_view::npos)
        {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, amp - i));
        const size_t body = text.substr(amp + 1, longestBody + 1).find(';');
        if (body != std::string_view::npos)
        {
            const std::string_view name = text.substr(amp + 1, body);
            const char32_t decoded = !name.empty() && name[0] == '#' ? NumericReference(name) : NamedEntity(name);
            if (decoded != 0)
            {
                AppendUtf8(out, decoded);
                i = amp + body + 2;
                continue;
            }
        }
        out += '&';
        i = amp + 1;
    }
    return out;
}

wxString DecodeXmlEntities(const wxString& text)
{
    if (text.find('&') == wxString::npos)
        return text;
    std::string bytes;
    AppendWide(bytes, text.wc_str(), text.length());
    return wxString::FromUTF8Unchecked(DecodeUtf8XmlEntities(bytes));
}

wxString StripHtmlTags(const wxString& text)
{
    static const std::set<wxString> markup = {
        "a",  "abbr", "b",  "big", "blockquote", "br", "center", "cite", "code", "div", "em", "font",
        "h1", "h2",   "h3", "h4",  "h5",         "h6", "hr",     "i",    "img",  "li",  "ol", "p",
        "pre", "q",   "s",  "small", "span",     "strike", "strong", "sub", "sup", "table", "tbody",
        "td", "th",   "thead", "tr", "tt",        "u",  "ul"};
    wxString out;
    out.reserve(text.length());
    size_t i = 0;
    while (i < text.length())
    {
        const size_t open = text.find('<', i);
        const size_t close = open == wxString::npos ? wxString::npos : text.find('>', open);
        if (close == wxString::npos)
        {
            out.append(text, i, wxString::npos);
            break;
        }
        out.append(text, i, open - i);
        size_t end = open + 1;
        if (end < close && text[end] == '/')
            ++end;
        const size_t start = end;
        while (end < close && wxIsalnum(text[end]))
            ++end;
        const bool nameEnds = end == close || text[end] == ' ' || text[end] == '\t' || text[end] == '/';
        if (nameEnds && markup.count(text.substr(start, end - start).Lower()) > 0)
            i = close + 1;
        else
        {
            out += '<';
            i = open + 1;
        }
    }
    return out;
}

bool ReadWrappedXmlTag(TextBuffer& buffer, wxString& tag, TextFileReader& in, bool& eof)
{
    if (ReadXmlTag(buffer, tag, in, eof))
        return true;
    if (buffer.Empty() || buffer.Front() != L'<' || buffer.Find(L"<!--") == 0 || buffer.Find(L"<![CDATA") == 0)
        return false;
    // The lines are gathered first and only each new line is searched, so a
    // long wrapped tag costs time linear in its length.
    wxString joined = buffer.Rest();
    bool closed = false;
    while (!closed && !eof)
    {
        wxString line;
        in.ReadLine(line);
        eof = in.AtEnd();
        closed = line.find('>') != wxString::npos;
        joined << ' ' << line;
    }
    buffer.Assign(joined);
    return closed && NextXmlTag(buffer, tag);
}

bool ReadTagOutsideSections(TextBuffer& buffer, wxString& tag, TextFileReader& in, bool& eof)
{
    for (;;)
    {
        const bool found = ReadWrappedXmlTag(buffer, tag, in, eof);
        // A section that holds a '>' was taken as a tag up to it; one without
        // any on its line is still in the buffer.
        const bool bang = found ? tag.length() > 1 && tag[1] == '!'
                                : buffer.Length() > 1 && buffer.Front() == L'<' && buffer.At(1) == L'!';
        if (!bang)
            return found;
        const wxString opening = found ? tag : buffer.Peek(8);
        wxString end;
        if (opening.StartsWith("<![CDATA"))
            end = "]]>";
        else if (opening.StartsWith("<!--"))
            end = "-->";
        else
            return found;
        if (found && tag.EndsWith(end))
            continue;
        eof = SkipToMarker(buffer, in, end);
        buffer.Skip(std::min(end.length(), buffer.Length()));
    }
}

std::string ElementTextUtf8(TextBuffer& buffer, TextFileReader& in)
{
    std::string text;
    for (;;)
    {
        const size_t end = std::min(buffer.Find(L'<'), buffer.Length());
        AppendWide(text, buffer.Data(), end);
        buffer.Skip(end);
        if (!buffer.Empty() || !in.LineGoesOn())
            return text;
        in.ReadMarkupLine(buffer);
    }
}

std::string NameText(TextBuffer& buffer, TextFileReader& in)
{
    std::string text = ElementTextUtf8(buffer, in);
    if (text.find('&') != std::string::npos)
        text = DecodeUtf8XmlEntities(text);
    // The blanks wxString::Trim removes.
    const char* const blanks = " \t\n\v\f\r";
    const size_t last = text.find_last_not_of(blanks);
    text.erase(last == std::string::npos ? 0 : last + 1);
    text.erase(0, text.find_first_not_of(blanks));
    return text;
}
