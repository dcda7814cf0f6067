// KML 2.2 input. The file is scanned for a fixed set of tags, not parsed as
// XML, in two passes: the first collects the shared styles, the second turns
// Point placemarks into marked points and LineStrings and LinearRings into
// runs of path vertices, coloured by the styles wherever they stand.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include <wx/crt.h>
#include <wx/log.h>

#include "fileio/FieldReaders.h"
#include "mapdata/FormatMessages.h"
#include "mapdata/KMLStyleList.h"
#include "mapdata/MapList.h"
#include "fileio/TextFileReader.h"
#include "fileio/XmlScan.h"
#include "fileio/XmlTags.h"

namespace {

// One KML position "lon,lat[,alt]" of `length` characters; false unless
// both coordinates are numbers in range (an altitude that is no number
// counts as none).
bool ReadPosition(const wchar_t* tuple, size_t length, double& lon, double& lat, double& alt)
{
    const wchar_t* const end = tuple + length;
    const wchar_t* const first = std::find(tuple, end, L',');
    if (first == end)
        return false;
    const wchar_t* const second = std::find(first + 1, end, L',');
    if (second != end && std::find(second + 1, end, L',') != end)
        return false;
    if (!ReadNumber(tuple, first - tuple, lon) || !ReadNumber(first + 1, second - first - 1, lat))
        return false;
    alt = NoAltitude;
    if (second != end)
        ReadNumber(second + 1, end - second - 1, alt);
    return std::fabs(lat) <= 90 && std::fabs(lon) <= 360;
}

// The separators of positions within coordinates.
bool IsPositionSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

// The end of the position that starts at text[i] (no space), up to `end`:
// one past its last character that is no space. White space separates
// positions, except next to a comma, where it belongs to the position:
// "151.2093, -33.8688" is one position, as GDAL reads it.
size_t PositionEnd(const wchar_t* text, size_t i, size_t end)
{
    size_t last = i;
    while (i < end)
    {
        if (!IsPositionSpace(text[i]))
        {
            last = ++i;
            continue;
        }
        while (i < end && IsPositionSpace(text[i]))
            ++i;
        if (text[last - 1] != L',' && (i == end || text[i] != L','))
            break;
    }
    return last;
}

// A position that a line end may cut ("151.2093," then "-33.8688" on the
// next line) is held over at most this long; a longer text is no position.
constexpr size_t MaxHeldPosition = 256;

// The elements the reader acts on.
enum class Element
{
    Other, Kml, Placemark, Point, Line, Coordinates, Name, AltitudeMode, Colour,
    LabelStyle, LineStyle, PolyStyle, Style, StyleMap, Key, StyleUrl
};

// The element of a lower-case tag name.
Element ElementOfLowerCase(std::wstring_view name)
{
    static const std::pair<std::wstring_view, Element> elements[] = {
        {L"kml", Element::Kml}, {L"placemark", Element::Placemark}, {L"point", Element::Point},
        {L"linestring", Element::Line}, {L"linearring", Element::Line}, {L"coordinates", Element::Coordinates},
        {L"name", Element::Name}, {L"altitudemode", Element::AltitudeMode}, {L"color", Element::Colour},
        {L"labelstyle", Element::LabelStyle}, {L"linestyle", Element::LineStyle},
        {L"polystyle", Element::PolyStyle}, {L"style", Element::Style}, {L"stylemap", Element::StyleMap},
        {L"key", Element::Key}, {L"styleurl", Element::StyleUrl}};
    for (const auto& [text, element] : elements)
        if (text == name)
            return element;
    return Element::Other;
}

// The element of a tag name in any letter case. ASCII letters are lowered
// here, without building a string; a name with other characters is lowered
// as wxString lowers it.
Element ElementNamed(std::wstring_view written)
{
    const size_t longest = 12; // "altitudemode"; lowering keeps the length
    if (written.size() > longest)
        return Element::Other;
    wchar_t lower[longest];
    for (size_t i = 0; i < written.size(); ++i)
    {
        const wchar_t c = written[i];
        if (c >= 0x80)
        {
            const wxString name = wxString(written.data(), written.size()).Lower();
            return ElementOfLowerCase(std::wstring_view(name.wc_str(), name.length()));
        }
        lower[i] = c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c;
    }
    return ElementOfLowerCase(std::wstring_view(lower, written.size()));
}

// Eight hex digits aabbggrr, either case; false for anything else.
bool ReadKMLColour(const wxString& text, wxColour& colour)
{
    if (text.length() != 8 || !text.IsAscii())
        return false;
    for (const wxUniChar c : text)
        if (!wxIsxdigit(c))
            return false;
    TextBuffer digits(text);
    const int alpha = GetHexByte(digits);
    const int blue = GetHexByte(digits);
    const int green = GetHexByte(digits);
    const int red = GetHexByte(digits);
    colour.Set(red, green, blue, alpha);
    return true;
}

// One pass over the whole file, from the state of a file not yet read: no
// element open, no name, the default colours. Nothing but the shared styles
// is carried from one pass to the next, so an element that a file cut short
// leaves open ends with its pass.
class KMLReader
{
public:
    // pass 0 collects the shared styles into styles; pass 1 appends the
    // records, coloured by the styles found there.
    KMLReader(MapList& list, TextFileReader& file, KMLStyleList& styles, int pass)
        : list_(list), file_(file), styles_(styles), pass_(pass)
    {
        list_.altitudeMode = AltitudeAbsolute;
        ResetColours();
    }

    // untilStyle: the pass stops at the end of the first shared style. False
    // when the file is malformed.
    bool Read(bool untilStyle = false);
    bool KmlSeen() const { return kmlSeen_; }
    bool StyleSeen() const { return styleSeen_; }
    // The root element was closed: the file was not cut short.
    bool KmlClosed() const { return kmlClosed_; }

private:
    void Open(Element element, const wxString& tag);
    void Close(Element element);
    // Refills the buffer from the input when nothing is left on its line.
    void Fill() { eof_ = NextNonEmptyLine(buffer_, file_); }
    // Moves the element text at the front of the buffer, up to the next tag,
    // into text (whose storage is kept).
    void TakeElementText(wxString& text);

    void ReadCoordinates();
    // A position read in a point or line of the current placemark.
    void AddPosition(double lon, double lat, double alt);
    void ReadName();
    void ReadAltitudeMode();
    void ReadColour();
    void OpenStyle(const wxString& tag);
    void CloseStyle();
    void OpenStyleMap(const wxString& tag);
    void CloseStyleMap();
    void ReadKey();
    void ReadStyleUrl();
    void StoreStyle();
    void ResetColours();

    MapList& list_;
    TextFileReader& file_;
    KMLStyleList& styles_;
    const int pass_;
    TextBuffer buffer_;
    MapPointName name_;
    wxColour lineColour_, labelColour_, polyColour_;
    wxString styleId_, styleRef_;
    bool inPlacemark_ = false, inPoint_ = false, inLine_ = false, inStyleMap_ = false;
    bool inLabelStyle_ = false, inLineStyle_ = false, inPolyStyle_ = false;
    bool keyIsNormal_ = false, styleOpen_ = false, useAltitude_ = false;
    bool kmlSeen_ = false, kmlClosed_ = false, failed_ = false, eof_ = false;
    bool styleSeen_ = false; // a shared style with an id was read
};

bool KMLReader::Read(bool untilStyle)
{
    file_.Rewind();
    wxString tag;
    // The pass ends when the input is exhausted and the buffer empty, so
    // every tag of a last line without a line end is handled.
    while (!failed_ && !(untilStyle && styleSeen_))
    {
        if (!ReadTagOutsideSections(buffer_, tag, file_, eof_))
        {
            if (buffer_.Empty())
                break;
            if (buffer_.Front() == L'<')
                buffer_.Clear(); // a tag never closed before the end of the file
            else
            {
                const size_t next = buffer_.Find(L'<');
                buffer_.Skip(next == TextBuffer::npos ? buffer_.Length() : next);
            }
            continue;
        }
        bool closing, selfClosing;
        const std::wstring_view name = XmlTagNameAsWritten(tag, closing, selfClosing);
        if (name.empty())
        {
            failed_ = true;
            break;
        }
        const Element element = ElementNamed(name);
        if (!closing)
            Open(element, tag);
        if (closing || selfClosing)
            Close(element);
    }
    list_.AddBreak();
    return !failed_;
}

void KMLReader::ResetColours()
{
    lineColour_ = labelColour_ = polyColour_ = list_.defaultColour;
}

void KMLReader::Open(Element element, const wxString& tag)
{
    switch (element)
    {
    case Element::Kml:
        kmlSeen_ = true;
        break;
    case Element::Placemark:
        list_.AddBreak();
        inPlacemark_ = true;
        name_ = MapPointName();
        ResetColours();
        useAltitude_ = false;
        break;
    case Element::Point:
        list_.AddBreak();
        inPoint_ = true;
        break;
    case Element::Line:
        inLine_ = true;
        break;
    case Element::Coordinates:
        ReadCoordinates();
        break;
    case Element::Name:
        ReadName();
        break;
    case Element::AltitudeMode:
        ReadAltitudeMode();
        break;
    case Element::Colour:
        ReadColour();
        break;
    case Element::LabelStyle:
        inLabelStyle_ = true;
        break;
    case Element::LineStyle:
        inLineStyle_ = true;
        break;
    case Element::PolyStyle:
        inPolyStyle_ = true;
        break;
    case Element::Style:
        OpenStyle(tag);
        break;
    case Element::StyleMap:
        OpenStyleMap(tag);
        break;
    case Element::Key:
        ReadKey();
        break;
    case Element::StyleUrl:
        ReadStyleUrl();
        break;
    case Element::Other:
        break;
    }
}

void KMLReader::Close(Element element)
{
    switch (element)
    {
    case Element::Kml:
        kmlClosed_ = true;
        break;
    case Element::Placemark:
        inPlacemark_ = false;
        list_.AddBreak();
        useAltitude_ = false;
        list_.altitudeMode = AltitudeAbsolute;
        styleRef_.clear();
        break;
    case Element::Point:
        inPoint_ = false;
        list_.AddBreak();
        break;
    case Element::Line:
        inLine_ = false;
        list_.AddBreak();
        break;
    case Element::LabelStyle:
        inLabelStyle_ = false;
        break;
    case Element::LineStyle:
        inLineStyle_ = false;
        break;
    case Element::PolyStyle:
        inPolyStyle_ = false;
        break;
    case Element::Style:
        CloseStyle();
        break;
    case Element::StyleMap:
        CloseStyleMap();
        break;
    default:
        break;
    }
}

void KMLReader::TakeElementText(wxString& text)
{
    const size_t end = std::min(buffer_.Find(L'<'), buffer_.Length());
    text.assign(buffer_.Data(), end);
    buffer_.Skip(end);
}

void KMLReader::ReadCoordinates()
{
    if (!inPlacemark_ || (!inPoint_ && !inLine_))
        return;
    Fill();
    if (buffer_.Empty())
    {
        if (inPoint_)
            failed_ = true;
        return;
    }
    // Positions are separated by white space and may run over many lines
    // up to the closing tag; empty coordinates give no record. A point
    // takes its first position only. A position that reaches the end of its
    // line is held until the next line shows whether a comma goes on with it.
    bool taken = false;
    wxString held;
    const auto take = [&](const wchar_t* position, size_t length) {
        double lon, lat, alt;
        if (ReadPosition(position, length, lon, lat, alt))
        {
            AddPosition(lon, lat, alt);
            taken = true;
        }
    };
    while (!buffer_.Empty() && buffer_.Front() != L'<' && !(inPoint_ && taken))
    {
        const size_t end = std::min(buffer_.Find(L'<'), buffer_.Length());
        const bool lineEnds = end == buffer_.Length();
        const wchar_t* const text = buffer_.Data();
        const auto skipSpace = [&](size_t i) {
            while (i < end && IsPositionSpace(text[i]))
                ++i;
            return i;
        };
        size_t i = skipSpace(0);
        if (!held.empty())
        {
            const bool goesOn = held.Last() == L',' || (i < end && text[i] == L',');
            if (goesOn)
            {
                const size_t next = PositionEnd(text, i, end);
                if (held.length() + 1 + next - i <= MaxHeldPosition)
                    held.append(L' ').append(text + i, next - i);
                else
                    held.clear(); // too long for a position
                i = skipSpace(next);
            }
            if (!held.empty() && (!goesOn || i < end || !lineEnds))
            {
                take(held.wc_str(), held.length());
                held.clear();
            }
        }
        while (i < end && !(inPoint_ && taken))
        {
            const size_t start = i, stop = PositionEnd(text, i, end);
            i = skipSpace(stop);
            if (i == end && lineEnds && stop - start <= MaxHeldPosition)
                held.assign(text + start, stop - start);
            else
                take(text + start, stop - start);
        }
        buffer_.Skip(end);
        if (!(inPoint_ && taken) && buffer_.Empty())
            Fill();
    }
    if (!held.empty() && !(inPoint_ && taken))
        take(held.wc_str(), held.length());
}

void KMLReader::AddPosition(double lon, double lat, double alt)
{
    if (pass_ != 1)
        return;
    MapPoint point;
    point.lon = lon;
    point.lat = lat;
    if (alt > NoAltitude && useAltitude_)
    {
        point.alt = alt;
        point.altMode = list_.altitudeMode;
    }
    point.name = name_;
    point.kind = inPoint_ ? MarkedPoint : PathVertex;
    point.colour = inPoint_ ? labelColour_ : lineColour_;
    list_.push_back(std::move(point));
    if (inLine_)
        name_ = MapPointName(); // only the first vertex of a line carries the name
}

void KMLReader::ReadName()
{
    if (!inPlacemark_)
        return;
    Fill();
    if (buffer_.Empty())
    {
        failed_ = true;
        return;
    }
    name_.AssignUtf8(NameText(buffer_, file_));
}

void KMLReader::ReadAltitudeMode()
{
    Fill();
    list_.altitudeMode = AltitudeAbsolute;
    useAltitude_ = false;
    wxString mode;
    TakeElementText(mode);
    if (mode.Contains("absolute"))
        useAltitude_ = true;
    else if (mode.Contains("relativeToGround"))
    {
        useAltitude_ = true;
        list_.altitudeMode = AltitudeRelative;
    }
}

void KMLReader::ReadColour()
{
    Fill();
    if (buffer_.Empty())
    {
        failed_ = true;
        return;
    }
    wxString text;
    TakeElementText(text);
    wxColour colour;
    if (!ReadKMLColour(text.Trim(true).Trim(false), colour))
        return;
    if (inLineStyle_)
        lineColour_ = colour;
    else if (inLabelStyle_)
        labelColour_ = colour;
    else if (inPolyStyle_)
        polyColour_ = colour;
}

// The value of attribute id="..." of the tag; empty when there is none, or
// when it is longer than any reference a styleUrl can give: that is read
// from one piece of its line, so a style of such an id is never used.
wxString IdAttribute(const wxString& tag)
{
    const size_t at = tag.find("id=\"");
    if (at == wxString::npos)
        return wxString();
    const size_t end = std::min(tag.find('"', at + 4), tag.length());
    if (end - at - 4 > 2 * TextFileReader::MarkupPiece)
        return wxString();
    return tag.substr(at + 4, end - at - 4);
}

void KMLReader::OpenStyle(const wxString& tag)
{
    styleRef_.clear();
    styleId_.clear();
    if (inPlacemark_ || inStyleMap_)
    {
        styleOpen_ = false; // inline: its colours apply at once, it is not stored
        return;
    }
    styleOpen_ = true;
    styleId_ = IdAttribute(tag);
    // A shared style sets only what it names: the rest is the default, never
    // a colour left over from the style before it.
    ResetColours();
}

void KMLReader::StoreStyle()
{
    if (styleId_.empty())
        return;
    styleSeen_ = true;
    // The record pass meets the styles the first pass stored: a second copy
    // would never be found.
    if (pass_ != 0)
        return;
    KMLStyle style;
    style.id = styleId_;
    style.styleUrl = styleRef_;
    style.lineColour = lineColour_;
    style.labelColour = labelColour_;
    style.polyColour = polyColour_;
    styles_.push_back(style);
}

void KMLReader::CloseStyle()
{
    if (styleOpen_)
        StoreStyle();
    styleOpen_ = inLabelStyle_ = inLineStyle_ = inPolyStyle_ = false;
    if (!inStyleMap_)
    {
        styleId_.clear();
        styleRef_.clear();
    }
}

void KMLReader::OpenStyleMap(const wxString& tag)
{
    inStyleMap_ = true;
    keyIsNormal_ = false;
    styleRef_.clear();
    styleId_ = IdAttribute(tag);
}

void KMLReader::CloseStyleMap()
{
    StoreStyle();
    styleId_.clear();
    styleRef_.clear();
    keyIsNormal_ = inStyleMap_ = false;
}

void KMLReader::ReadKey()
{
    if (!inStyleMap_)
        return;
    Fill();
    keyIsNormal_ = buffer_.Peek(buffer_.Find(L'<')).Contains("normal");
}

void KMLReader::ReadStyleUrl()
{
    if (inStyleMap_ && !keyIsNormal_)
        return;
    styleRef_.clear();
    keyIsNormal_ = false;
    Fill();
    if (buffer_.Empty())
    {
        failed_ = true;
        return;
    }
    if (buffer_.Front() != L'#')
        return; // references to other files are not followed
    buffer_.Skip(1);
    size_t end = 0;
    while (end < buffer_.Length() && buffer_.At(end) != L'\t' && buffer_.At(end) != L' '
           && buffer_.At(end) != L'<')
        ++end;
    styleRef_ = buffer_.Peek(end);
    buffer_.Skip(end);
    KMLStyle style;
    if (inPlacemark_ && pass_ == 1 && styles_.FindStyle(styleRef_, style))
    {
        lineColour_ = style.lineColour;
        labelColour_ = style.labelColour;
        polyColour_ = style.polyColour;
    }
}

struct KMLOutcome
{
    bool read;   // the file was not malformed
    bool seen;   // it has a kml element
    bool closed; // it closed that element
};

// The records of the file into the list. Both passes start alike and meet
// the same tags, so a file that stores no shared style (most files) is read
// by a pass of records alone as the two passes would read it, even when it
// is cut short. The others are read again in both, the first pass given up
// at the first shared style.
KMLOutcome ReadKML(MapList& list, TextFileReader& file)
{
    KMLStyleList styles;
    {
        KMLReader once(list, file, styles, 1);
        const bool read = once.Read(true);
        if (!read)
            list.clear(); // the pass collecting styles fails alike, before any record
        if (!read || !once.StyleSeen())
            return {read, once.KmlSeen(), once.KmlClosed()};
    }
    list.clear();
    // The styles count in the load's budget as its records and text do.
    styles.CountIn(file.Budget());
    KMLReader collect(list, file, styles, 0);
    if (!collect.Read())
        return {false, collect.KmlSeen(), collect.KmlClosed()};
    KMLReader records(list, file, styles, 1);
    const bool read = records.Read();
    return {read, records.KmlSeen(), records.KmlClosed()};
}

} // namespace

bool MapList::LoadKML(const wxString& name)
{
    StartLoad(name);

    TextFileReader reader;
    if (!OpenText(reader, name))
        return false;
    // The reader's failures are logged here: a file that gives nothing must
    // say why wherever it was opened.
    const KMLOutcome kml = ReadKML(*this, reader);
    const bool ok = kml.read && !reader.Failed();
    const bool whole = ok && kml.seen && kml.closed;
    if (reader.Failed())
        ; // FileBytes said why
    else if (ok && !kml.seen)
        wxLogError("Invalid KML file: no kml element found.\n%s", name);
    else if (!whole)
        wxLogError("Invalid KML file: a tag is malformed or the file ends too early.\n%s", name);
    else if (empty())
        NoMapDataMessage(name);
    if (whole && !empty())
        return true;
    if (!empty())
        Clear();
    return false;
}
