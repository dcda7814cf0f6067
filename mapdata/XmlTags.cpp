/*
 * Pulls XML tags out of text read a line at a time. The TextBuffer functions take from the front
 * of a buffer and refill it from a wxTextInputStream line by line. The wxString versions wrap the
 * string through OnString and write the unread rest back. A tag is found from '<' to the next '>',
 * with no regard to quotes or comments.
 */
#include "mapdata/XmlTags.h"

#include <wx/stream.h>

namespace {

const wxString WhiteSpace = " \t\n\v\f\r";

void TrimWhiteSpace(TextBuffer& text)
{
    // Counts the leading blanks, then skips them in one call.
    size_t n = 0;
    while (n < text.Length() && WhiteSpace.find(wxUniChar(text.At(n))) != wxString::npos)
        ++n;
    text.Skip(n);
}

bool Exhausted(wxTextInputStream& in)
{
    const wxInputStream& stream = in.GetInputStream();
    // A stream error counts as the end, so the refill loops stop.
    return stream.Eof() || !stream.IsOk();
}

// Runs a reader of a TextBuffer on a wxString, leaving the unread rest in it.
template <typename Reader>
bool OnString(wxString& buffer, Reader read)
{
    TextBuffer text(buffer);
    const bool result = read(text);
    // The string keeps only what the reader left, so callers see what was used.
    buffer = text.Rest();
    return result;
}

} // namespace

bool NextXmlTag(TextBuffer& text, wxString& tag)
{
    tag.clear();
    TrimWhiteSpace(text);
    // Only blanks are taken from text that does not start with a tag.
    if (text.Empty() || text.Front() != L'<')
        return false;
    const size_t close = text.Find(L'>', 1);
    // A tag whose '>' is not yet read leaves the text as it is and returns false.
    if (close == TextBuffer::npos)
        return false;
    tag = text.Peek(close + 1);
    text.Skip(close + 1);
    return true;
}

wxString XmlTagName(const wxString& tag, bool& closing, bool& selfClosing)
{
    closing = false;
    selfClosing = false;
    // Text that is no tag gets an empty name and counts as self-closing.
    if (!tag.StartsWith("<")) {
        selfClosing = true;
        return wxString();
    }
    wxString body = tag.Mid(1);
    body.Trim(false);
    // The name ends at a space or '>'. In "<?xml version='1.0'?>" it is "?xml", and the '?' before
    // '>' makes it self-closing; every "<!" name is self-closing.
    const size_t end = body.find_first_of(" >");
    wxString name = end == wxString::npos ? body : body.Left(end);
    if (name.StartsWith("/")) {
        closing = true;
        name.erase(0, 1);
    } else {
        const size_t gt = body.rfind('>');
        const wxChar beforeGt = gt != wxString::npos && gt > 0 ? wxChar(body[gt - 1]) : wxChar(0);
        selfClosing = name.StartsWith("!") || beforeGt == '/'
                      || (name.StartsWith("?") && beforeGt == '?');
    }
    // Lowered, so names compare without regard to case.
    return name.Lower();
}

bool ReadXmlTag(TextBuffer& buffer, wxString& tag, wxTextInputStream& in, bool& eof)
{
    eof = Exhausted(in);
    for (;;) {
        if (NextXmlTag(buffer, tag))
            return true;
        // Only an empty buffer is refilled. Text before a tag, or a tag not closed on its line,
        // returns false with the buffer kept.
        if (!buffer.Empty() || eof)
            return false;
        // Empty lines are passed over; each read replaces the buffer.
        while (buffer.Empty() && !eof) {
            buffer.Assign(in.ReadLine());
            eof = Exhausted(in);
        }
    }
}

bool NextNonEmptyLine(TextBuffer& buffer, wxTextInputStream& in)
{
    bool eof = Exhausted(in);
    for (;;) {
        TrimWhiteSpace(buffer);
        // Returns the end of input, not whether a line was found, so the buffer may still hold a
        // last line when it is true.
        if (!buffer.Empty() || eof)
            return eof;
        buffer.Assign(in.ReadLine());
        eof = Exhausted(in);
    }
}

bool SkipToMarker(TextBuffer& buffer, wxTextInputStream& in, const wxString& marker)
{
    bool eof = Exhausted(in);
    const std::wstring wanted = marker.ToStdWstring();
    for (;;) {
        const size_t at = buffer.Find(wanted.c_str());
        if (at != TextBuffer::npos) {
            // The buffer is left starting at the marker, not past it.
            buffer.Skip(at);
            return eof;
        }
        // A line without the marker is dropped whole, so a marker split over two lines is not
        // found.
        buffer.Clear();
        if (eof)
            return eof;
        buffer.Assign(in.ReadLine());
        eof = Exhausted(in);
    }
}

bool NextXmlTag(wxString& text, wxString& tag)
{
    return OnString(text, [&](TextBuffer& b) { return NextXmlTag(b, tag); });
}

bool ReadXmlTag(wxString& buffer, wxString& tag, wxTextInputStream& in, bool& eof)
{
    return OnString(buffer, [&](TextBuffer& b) { return ReadXmlTag(b, tag, in, eof); });
}

bool NextNonEmptyLine(wxString& buffer, wxTextInputStream& in)
{
    return OnString(buffer, [&](TextBuffer& b) { return NextNonEmptyLine(b, in); });
}

bool SkipToMarker(wxString& buffer, wxTextInputStream& in, const wxString& marker)
{
    return OnString(buffer, [&](TextBuffer& b) { return SkipToMarker(b, in, marker); });
}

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
        // A '<' with no '>' after it drops the rest: "a<b>c<d" becomes "ac".
        if (close == TextBuffer::npos)
            break;
        rest.Skip(close + 1);
    }
    text = result;
}
