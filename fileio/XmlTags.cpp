/*
 * Scans XML tags from a TextBuffer that TextFileReader refills one markup line at a time.
 * NextXmlTag takes a whole tag from the front of the buffer, after any white space. ReadXmlTag,
 * NextNonEmptyLine and SkipToMarker read further lines only while the buffer is empty or holds no
 * match. XmlTagName parses a tag into its name and its closing and self-closing flags. The
 * wxString overloads wrap the string as a buffer and write the unread rest back into it.
 */
#include "fileio/XmlTags.h"

namespace {

// " \t\n\v\f\r"
bool IsWhiteSpace(wchar_t c)
{
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

void TrimWhiteSpace(TextBuffer& text)
{
    size_t n = 0;
    while (n < text.Length() && IsWhiteSpace(text.At(n)))
        ++n;
    text.Skip(n);
}

// Runs a reader of a TextBuffer on a wxString, leaving the unread rest in it.
template <typename Reader>
bool OnString(wxString& buffer, Reader read)
{
    TextBuffer text(buffer);
    const bool result = read(text);
    // The caller's string then holds only what is still unread, as if it were the buffer itself.
    buffer = text.Rest();
    return result;
}

} // namespace

bool NextXmlTag(TextBuffer& text, wxString& tag)
{
    tag.clear();
    TrimWhiteSpace(text);
    if (text.Empty() || text.Front() != L'<')
        return false;
    // The tag must close within the text already buffered; otherwise false is returned, with the
    // leading white space already skipped.
    const size_t close = text.Find(L'>', 1);
    if (close == TextBuffer::npos)
        return false;
    tag.assign(text.Data(), close + 1); // keeps the storage of the tag before
    text.Skip(close + 1);
    return true;
}

std::wstring_view XmlTagNameAsWritten(const wxString& tag, bool& closing, bool& selfClosing)
{
    closing = false;
    selfClosing = false;
    const wchar_t* const text = tag.wc_str();
    const size_t length = tag.length();
    // Text that is not a tag has no name and is reported as self-closing.
    if (length == 0 || text[0] != L'<') {
        selfClosing = true;
        return {};
    }
    // The name runs from the first non-blank after '<' to a space or '>'.
    size_t start = 1;
    while (start < length && IsWhiteSpace(text[start]))
        ++start;
    size_t end = start;
    // Only a space or '>' ends the name. For "<item id=3/>", the name is "item", and it is
    // self-closing because '/' comes right before the last '>'.
    while (end < length && text[end] != L' ' && text[end] != L'>')
        ++end;
    // For "</a>", closing is set and the name is "a".
    if (start < end && text[start] == L'/') {
        closing = true;
        ++start;
    } else if (start < end) {
        const size_t gt = tag.rfind('>');
        const wchar_t beforeGt = gt != wxString::npos && gt > start ? text[gt - 1] : 0;
        // Comments, DOCTYPE-like "<!" tags and "<?...?>" declarations open no element. The check
        // gt > start keeps the read before '>' within the tag.
        selfClosing = text[start] == L'!' || beforeGt == L'/' || (text[start] == L'?' && beforeGt == L'?');
    }
    return std::wstring_view(text + start, end - start);
}

wxString XmlTagName(const wxString& tag, bool& closing, bool& selfClosing)
{
    const std::wstring_view written = XmlTagNameAsWritten(tag, closing, selfClosing);
    wxString name(written.data(), written.size());
    for (size_t i = 0; i < name.length(); ++i) {
        const wchar_t c = written[i];
        // ASCII letters are folded one by one. The first non-ASCII character hands the whole name
        // to wxString::Lower.
        if (c >= 0x80)
            return name.Lower();
        if (c >= L'A' && c <= L'Z')
            name[i] = wxUniChar(c - L'A' + L'a');
    }
    return name;
}

bool ReadXmlTag(TextBuffer& buffer, wxString& tag, TextFileReader& in, bool& eof)
{
    eof = in.AtEnd();
    for (;;) {
        if (NextXmlTag(buffer, tag))
            return true;
        // Text that holds no complete tag is left to the caller; more lines are read only while
        // the buffer is empty.
        if (!buffer.Empty() || eof)
            return false;
        while (buffer.Empty() && !eof) {
            in.ReadMarkupLine(buffer);
            eof = in.AtEnd();
        }
    }
}

bool NextNonEmptyLine(TextBuffer& buffer, TextFileReader& in)
{
    bool eof = in.AtEnd();
    for (;;) {
        TrimWhiteSpace(buffer);
        // Returns whether the input has ended. The buffer then begins at its first non-blank
        // character, or is empty.
        if (!buffer.Empty() || eof)
            return eof;
        in.ReadMarkupLine(buffer);
        eof = in.AtEnd();
    }
}

bool SkipToMarker(TextBuffer& buffer, TextFileReader& in, const wxString& marker)
{
    bool eof = in.AtEnd();
    const std::wstring wanted = marker.ToStdWstring();
    for (;;) {
        const size_t at = buffer.Find(wanted.c_str());
        if (at != TextBuffer::npos) {
            buffer.Skip(at);
            // The buffer is left at the marker itself; skipping the marker is up to the caller.
            return eof;
        }
        // Text before the marker is dropped one buffered line at a time.
        buffer.Clear();
        if (eof)
            return eof;
        in.ReadMarkupLine(buffer);
        eof = in.AtEnd();
    }
}

bool NextXmlTag(wxString& text, wxString& tag)
{
    return OnString(text, [&](TextBuffer& b) { return NextXmlTag(b, tag); });
}

bool ReadXmlTag(wxString& buffer, wxString& tag, TextFileReader& in, bool& eof)
{
    return OnString(buffer, [&](TextBuffer& b) { return ReadXmlTag(b, tag, in, eof); });
}

bool NextNonEmptyLine(wxString& buffer, TextFileReader& in)
{
    return OnString(buffer, [&](TextBuffer& b) { return NextNonEmptyLine(b, in); });
}

bool SkipToMarker(wxString& buffer, TextFileReader& in, const wxString& marker)
{
    return OnString(buffer, [&](TextBuffer& b) { return SkipToMarker(b, in, marker); });
}

// Removes every "<...>", so "a<b>c" becomes "ac".
void StripXmlTags(wxString& text)
{
    TextBuffer rest(text);
    wxString result;
    while (!rest.Empty()) {
        const size_t open = rest.Find(L'<');
        if (open == TextBuffer::npos) {
            result += rest.Rest();
            break;
        }
        result += rest.Peek(open);
        const size_t close = rest.Find(L'>', open);
        // From an unclosed '<' on, the rest of the text is dropped.
        if (close == TextBuffer::npos)
            break;
        rest.Skip(close + 1);
    }
    text = result;
}
