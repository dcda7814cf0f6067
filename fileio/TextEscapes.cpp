/*
 * Turns free text into forms fit for CSV fields, mark-up, file names and one-line labels, and cuts
 * long UTF-8 or wide text for showing. The cutting functions build on each other: ExcerptEnd
 * counts characters by bytes, ShownStart asks TextClusters for a cut at a cluster edge and appends
 * the bidi closers, and Excerpt adds the ellipsis. ShownNameEnds joins a start excerpt to an end
 * cut from ClusterCutAfter.
 */
#include "fileio/TextEscapes.h"

#include "fileio/FieldReaders.h"
#include "fileio/TextClusters.h"
#include "fileio/Utf8Text.h"
#include "geodesy/NumberFormat.h"

#include <cstdio>

#include <wx/filename.h>

wxString ColourToString(const wxColour& colour)
{
    char text[12];
    // Three channels of at most 255 give at most 11 characters, "255,255,255", which with the
    // terminator fill the 12 bytes.
    const int length =
        std::snprintf(text, sizeof text, "%i,%i,%i", int(colour.Red()), int(colour.Green()), int(colour.Blue()));
    return AsciiText({text, size_t(length)});
}

wxString CSVQuote(const wxString& text)
{
    wxString field = text;
    field.Replace(wxS("\r\n"), wxS("\n"));
    field.Replace(wxS("\""), wxS("\"\""));
    return wxS("\"") + field + wxS("\"");
}

wxString CSVTextField(const wxString& text)
{
    // For example, =SUM(A1) becomes "'=SUM(A1)" once quoted; an empty text is quoted as it is.
    const bool formula = !text.empty() && wxString("=+-@\t\r").find(text[0]) != wxString::npos;
    return CSVQuote(formula ? "'" + text : text);
}

wxString FlattenText(const wxString& text, const wxString& alsoBlank)
{
    const wxString blanks = wxS("\r\n") + alsoBlank;
    // A text with no blank to replace is returned as it came, without a copy.
    if (text.find_first_of(blanks) == wxString::npos)
        return text;
    wxString line = text;
    // CR LF goes first so that the pair gives one space, not two.
    line.Replace(wxS("\r\n"), wxS(" "));
    for (const wxUniChar c : blanks)
        line.Replace(wxString(c), wxS(" "));
    return line;
}

namespace {

// Unicode's mandatory line breaks (UAX #14 classes BK, CR, LF and NL), each of
// which would start a new line in a label.
bool IsLineBreak(wxUniChar c)
{
    switch (c.GetValue()) {
    case '\n': case '\v': case '\f': case '\r': case 0x85: case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || IsLineBreak(c);
}

} // namespace

wxString OneLineText(const wxString& text)
{
    static const wxString shownOtherwise = wxString::FromUTF8("\t\n\v\f\r\u0085\u2028\u2029");
    if (text.find_first_of(shownOtherwise) == wxString::npos)
        return text;
    wxString line;
    line.reserve(text.length());
    for (auto c = text.begin(); c != text.end();) {
        if (!IsBlank(*c)) {
            line += *c++;
            continue;
        }
        // A run of blanks becomes one space if it holds any line break ("a \n  b" gives "a b");
        // otherwise it keeps one space per blank ("a\t\tb" gives "a  b").
        const auto runStart = c;
        bool broken = false;
        for (; c != text.end() && IsBlank(*c); ++c)
            broken = broken || IsLineBreak(*c);
        if (broken)
            line += ' ';
        else
            line.append(c - runStart, ' ');
    }
    return line;
}

wxString EscapeAmpersand(const wxString& text)
{
    if (text.empty())
        return text;
    wxString escaped = text;
    escaped.Replace("&", "&amp;");
    // The first Replace also turns an existing "&amp;" into "&amp;amp;", which this turns back.
    escaped.Replace("&amp;amp;", "&amp;");
    return escaped;
}

wxString MakeValidFileName(const wxString& text)
{
    static const wxString reserved = "/\\:*?<>|\"";
    const wxString forbidden = wxFileName::GetForbiddenChars();
    wxString name;
    for (wxUniChar c : text) {
        // The order matters: reserved characters become '-' before spaces become '_'. Anything
        // still outside printable ASCII afterwards, such as a control character, is dropped.
        if (c.GetValue() >= 128)
            c = '_';
        else if (reserved.find(c) != wxString::npos)
            c = '-';
        else if (c == ' ')
            c = '_';
        else if (forbidden.find(c) != wxString::npos)
            c = '-';
        if (c >= '!' && c <= '~')
            name += c;
    }
    TrimLeftChars(name, "_-");
    TrimRightChars(name, "_-");
    return name.Left(FileNameLength);
}

std::string ShownStart(std::string_view utf8, size_t characters)
{
    const std::string_view kept = utf8.substr(0, ClusterCutBefore(utf8, characters));
    return std::string(kept) + BidiClosers(kept);
}

wxString ShownStart(const wxString& text, size_t characters)
{
    std::string read;
    // Only characters + CutLookahead characters are encoded, since the cut looks that far past its
    // point, so a very long name is not converted whole.
    AppendUtf8(read, text.length() <= characters ? text : text.Left(characters + CutLookahead));
    return wxString::FromUTF8(ShownStart(std::string_view(read), characters));
}

std::string Excerpt(std::string_view utf8, size_t characters)
{
    if (ExcerptEnd(utf8, characters) == utf8.size())
        return std::string(utf8);
    return ShownStart(utf8, characters) + "\u2026";
}

wxString Excerpt(const wxString& text, size_t characters)
{
    if (text.length() <= characters)
        return text;
    return ShownStart(text, characters) + wxString::FromUTF8("\u2026");
}

size_t ExcerptEnd(std::string_view utf8, size_t characters)
{
    size_t end = 0;
    // Each character is one lead byte plus the continuation bytes after it, so invalid bytes are
    // counted together with the character before them.
    for (size_t counted = 0; end < utf8.size() && counted < characters; ++counted)
        do
            ++end;
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80);
    return end;
}

wxString MessageExcerpt(const wxString& text)
{
    return Excerpt(text, ExcerptLength);
}

std::string MessageExcerpt(std::string_view utf8)
{
    return Excerpt(utf8, ExcerptLength);
}

wxString ShownName(const wxString& name)
{
    return Excerpt(name, ShownNameLength);
}

std::string ShownNameEnds(std::string_view utf8, size_t characters)
{
    if (ExcerptEnd(utf8, characters) == utf8.size())
        return std::string(utf8);
    // One character is kept for the ellipsis: 200 characters give a start of 100 and an end of 99.
    const size_t startLength = characters / 2, endLength = characters - startLength - (characters > 0);
    return Excerpt(utf8, startLength) + std::string(utf8.substr(ClusterCutAfter(utf8, endLength)));
}
