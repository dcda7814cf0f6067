#include "fileio/XmlScan.h"

#include <algorithm>
#include <set>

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

// Decodes the entities of `text` in one left-to-right pass into `out`, which
// takes the text written as it is with Text and each decoded character with
// Reference.
template <typename Out>
void DecodeEntities(std::string_view text, Out& out)
{
    // The longest body worth looking at: "#x10FFFF" and a few leading zeros.
    const size_t longestBody = 12;
    size_t i = 0;
    while (i < text.size())
    {
        const size_t amp = text.find('&', i);
        if (amp == std::string_view::npos)
        {
            out.Text(text.substr(i));
            break;
        }
        out.Text(text.substr(i, amp - i));
        const size_t body = text.substr(amp + 1, longestBody + 1).find(';');
        if (body != std::string_view::npos)
        {
            const std::string_view name = text.substr(amp + 1, body);
            const char32_t decoded = !name.empty() && name[0] == '#' ? NumericReference(name) : NamedEntity(name);
            if (decoded != 0)
            {
                out.Reference(decoded);
                i = amp + body + 2;
                continue;
            }
        }
        out.Text("&");
        i = amp + 1;
    }
}

// Decoded text whole.
struct DecodedText
{
    std::string text;
    void Text(std::string_view part) { text.append(part); }
    void Reference(char32_t c) { AppendUtf8(text, c); }
};

// A name built from the pieces of its element: the white space written as
// it is at either end is no part of it (the layout of the file, as in
// "<name>\n  Sydney\n</name>"), white space written as a character
// reference is.
class NameBuilder
{
public:
    void Text(std::string_view part)
    {
        const size_t at = text_.size();
        text_.append(part);
        KeepText(at);
    }
    // The same, taking over the storage of a first part: a name of many
    // megabytes is not copied.
    void AdoptText(std::string&& part)
    {
        if (!text_.empty())
            return Text(std::string_view(part));
        text_ = std::move(part);
        KeepText(0);
    }
    void Reference(char32_t c)
    {
        const size_t at = text_.size();
        AppendUtf8(text_, c);
        Keep(at, text_.size());
    }
    std::string Take()
    {
        if (begin_ >= end_)
            return std::string();
        text_.erase(end_);
        text_.erase(0, begin_);
        return std::move(text_);
    }

private:
    static constexpr const char* Blanks = " \t\n\r";
    void Keep(size_t from, size_t to)
    {
        begin_ = std::min(begin_, from);
        end_ = std::max(end_, to);
    }
    // Keeps the text from `at` on but the blanks at either end of it.
    void KeepText(size_t at)
    {
        const size_t first = text_.find_first_not_of(Blanks, at);
        if (first != std::string::npos)
            Keep(first, text_.find_last_not_of(Blanks) + 1);
    }
    std::string text_;
    size_t begin_ = std::string::npos, end_ = 0;
};

// Room in `tag` for `length` characters, counted before it is written (the
// old text and the new while the text moves) as text held beside the input.
void Reserve(wxString& tag, size_t length, TextFileReader& in)
{
    if (length > tag.capacity()) {
        in.HoldBeside(sizeof(wchar_t) * (tag.length() + length));
        tag.reserve(std::max(length, 2 * tag.capacity()));
    }
    in.HoldBeside(sizeof(wchar_t) * std::max(length, tag.capacity()));
}

// The tag the buffer begins, whose '>' lies further on: the pieces are
// gathered in the tag itself, each searched only once, so a long tag costs
// time linear in its length and one copy of its text, counted as long as
// the input is read (its room is kept for the tags after it). A line end
// joins as one space. False, the text left in the buffer, when the input
// ends first.
bool GatherTag(TextBuffer& buffer, wxString& tag, TextFileReader& in, bool& eof)
{
    tag.assign(buffer.Data(), buffer.Length());
    bool closed = false;
    while (!closed && !eof)
    {
        const bool lineEnd = !in.LineGoesOn();
        in.ReadMarkupLine(buffer);
        eof = in.AtEnd();
        const size_t close = buffer.Find(L'>');
        closed = close != TextBuffer::npos;
        const size_t piece = closed ? close + 1 : buffer.Length();
        Reserve(tag, tag.length() + 1 + piece, in);
        if (lineEnd)
            tag << ' ';
        tag.append(buffer.Data(), piece);
        buffer.Skip(piece);
    }
    if (closed)
        return true;
    in.HoldBeside(2 * sizeof(wchar_t) * tag.capacity());
    buffer.Assign(tag);
    wxString().swap(tag);
    return false;
}

// Whether the unread text begins with `text`; unlike Find, it looks no further.
bool StartsWith(const TextBuffer& buffer, std::wstring_view text)
{
    return buffer.Length() >= text.size() && std::wstring_view(buffer.Data(), text.size()) == text;
}

// Reads on from the input into the empty buffer; false when the input is
// exhausted. `lineEnd` is set when the text read begins a new line.
bool ReadOn(TextBuffer& buffer, TextFileReader& in, bool& lineEnd)
{
    lineEnd = !in.LineGoesOn();
    return in.ReadMarkupLine(buffer);
}

// Moves the text at the front of the buffer up to `stop` (or all of it)
// into `out`, across lines (each line end as a line feed) until `stop`
// comes or the input ends. True when `stop` came; the buffer then begins
// with it.
bool TakeUntil(TextBuffer& buffer, TextFileReader& in, const wchar_t* stop, std::string& out)
{
    for (;;)
    {
        const size_t end = stop[1] == 0 ? buffer.Find(stop[0]) : buffer.Find(stop);
        const size_t length = std::min(end, buffer.Length());
        AppendWide(out, buffer.Data(), length);
        buffer.Skip(length);
        if (end != TextBuffer::npos)
            return true;
        bool lineEnd;
        if (!ReadOn(buffer, in, lineEnd))
            return false;
        if (lineEnd)
            out += '\n';
    }
}

} // namespace

std::string DecodeUtf8XmlEntities(std::string_view text)
{
    DecodedText out;
    out.text.reserve(text.size());
    DecodeEntities(text, out);
    return std::move(out.text);
}

wxString DecodeXmlEntities(const wxString& text)
{
    if (text.find('&') == wxString::npos)
        return text;
    std::string bytes;
    AppendWide(bytes, text.wc_str(), text.length());
    return wxString::FromUTF8Unchecked(DecodeUtf8XmlEntities(bytes));
}

std::string StripUtf8HtmlTags(std::string_view text)
{
    static const std::set<std::string_view> markup = {
        "a",  "abbr", "b",  "big", "blockquote", "br", "center", "cite", "code", "div", "em", "font",
        "h1", "h2",   "h3", "h4",  "h5",         "h6", "hr",     "i",    "img",  "li",  "ol", "p",
        "pre", "q",   "s",  "small", "span",     "strike", "strong", "sub", "sup", "table", "tbody",
        "td", "th",   "thead", "tr", "tt",        "u",  "ul"};
    const auto isAsciiAlnum = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size())
    {
        const size_t open = text.find('<', i);
        const size_t close = open == std::string_view::npos ? open : text.find('>', open);
        if (close == std::string_view::npos)
        {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, open - i));
        size_t end = open + 1;
        if (end < close && text[end] == '/')
            ++end;
        const size_t start = end;
        while (end < close && isAsciiAlnum(text[end]))
            ++end;
        const bool nameEnds = end == close || text[end] == ' ' || text[end] == '\t' || text[end] == '/';
        std::string name(text.substr(start, end - start));
        for (char& c : name)
            c = c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
        if (nameEnds && markup.count(name) > 0)
            i = close + 1;
        else
        {
            out += '<';
            i = open + 1;
        }
    }
    return out;
}

wxString StripHtmlTags(const wxString& text)
{
    return wxString::FromUTF8Unchecked(StripUtf8HtmlTags(text.utf8_string()));
}

bool ReadWrappedXmlTag(TextBuffer& buffer, wxString& tag, TextFileReader& in, bool& eof)
{
    if (ReadXmlTag(buffer, tag, in, eof))
        return true;
    if (eof || buffer.Empty() || buffer.Front() != L'<' || buffer.Find(L"<!--") == 0
        || buffer.Find(L"<![CDATA") == 0)
        return false;
    return GatherTag(buffer, tag, in, eof);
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

std::string NameText(TextBuffer& buffer, TextFileReader& in)
{
    NameBuilder name;
    std::string text; // character data read, its entities not yet decoded
    const auto takeText = [&] {
        if (text.find('&') == std::string::npos)
            name.AdoptText(std::move(text));
        else
            DecodeEntities(text, name);
        text.clear();
    };
    for (;;)
    {
        const bool more = TakeUntil(buffer, in, L"<", text);
        if (!more)
            break;
        const bool section = StartsWith(buffer, L"<![CDATA[");
        if (!section && !StartsWith(buffer, L"<!--"))
            break; // the end tag, or an element within
        takeText();
        if (!section)
        {
            SkipToMarker(buffer, in, "-->");
            buffer.Skip(3);
            continue;
        }
        buffer.Skip(9);
        std::string content;
        TakeUntil(buffer, in, L"]]>", content);
        buffer.Skip(3);
        // A CDATA name often holds HTML mark-up: its text is the name.
        if (content.find('<') != std::string::npos)
            content = StripUtf8HtmlTags(content);
        name.Text(DecodeUtf8XmlEntities(content));
    }
    takeText();
    return name.Take();
}
