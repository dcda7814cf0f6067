// KML 2.2 input. The file is scanned for a fixed set of tags, not parsed as
// XML, in one pass that collects the shared styles and turns Point
// placemarks into marked points and LineStrings and LinearRings into runs of
// path vertices, coloured by the styles wherever they stand: a placemark
// whose style is not known yet takes its colours at the end of the file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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

// The element of a lower-case tag name, the names of each length compared
// only with those of that length.
Element ElementOfLowerCase(std::wstring_view name)
{
    using namespace std::string_view_literals;
    const auto either = [&](std::wstring_view a, Element ea, std::wstring_view b = {}, Element eb = Element::Other) {
        return name == a ? ea : name == b ? eb : Element::Other;
    };
    switch (name.size())
    {
    case 3: return either(L"kml"sv, Element::Kml, L"key"sv, Element::Key);
    case 4: return either(L"name"sv, Element::Name);
    case 5:
        return name == L"style"sv ? Element::Style : either(L"point"sv, Element::Point, L"color"sv, Element::Colour);
    case 8: return either(L"styleurl"sv, Element::StyleUrl, L"stylemap"sv, Element::StyleMap);
    case 9:
        return name == L"placemark"sv ? Element::Placemark
                                    : either(L"linestyle"sv, Element::LineStyle, L"polystyle"sv, Element::PolyStyle);
    case 10:
        return name == L"labelstyle"sv ? Element::LabelStyle
                                     : either(L"linestring"sv, Element::Line, L"linearring"sv, Element::Line);
    case 11: return either(L"coordinates"sv, Element::Coordinates);
    case 12: return either(L"altitudemode"sv, Element::AltitudeMode);
    default: return Element::Other;
    }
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

// The colours a style gives, by what they colour.
enum Channel { LineChannel, LabelChannel, PolyChannel, Channels };

wxColour StyleColour(const KMLStyle& style, int channel)
{
    return channel == LineChannel ? style.lineColour : channel == LabelChannel ? style.labelColour : style.polyColour;
}

// A colour of the records, which a style referred to before it was defined
// may still decide: the colour of that style's lookup when it is found at
// the end of the file, else `colour`.
struct ColourSlot
{
    static constexpr uint32_t Known = UINT32_MAX;
    MapPointColour colour{0, 0, 0};
    uint32_t lookup = Known;
    bool operator==(const ColourSlot& other) const { return colour == other.colour && lookup == other.lookup; }
};

// The whole file in one pass, from the state of a file not yet read: no
// element open, no name, the default colours. The styles it stores are
// those a first pass collecting them would store, from the colours that pass
// would hold (which no style reference changes), and the records are
// coloured as a second pass would colour them, knowing every style.
class KMLReader
{
public:
    KMLReader(MapList& list, TextFileReader& file, KMLStyleList& styles)
        : list_(list), file_(file), styles_(styles)
    {
        list_.altitudeMode = AltitudeAbsolute;
        ResetColours();
        lateHeld_.CountIn(file.Budget());
    }

    // False when the file is malformed.
    bool Read();
    bool KmlSeen() const { return kmlSeen_; }
    // The root element was closed: the file was not cut short.
    bool KmlClosed() const { return kmlClosed_; }

private:
    void Open(Element element, const wxString& tag);
    void Close(Element element);
    // Refills the buffer from the input when nothing is left on its line.
    void Fill() { eof_ = NextNonEmptyLine(buffer_, file_); }
    // Takes the element text at the front of the buffer, up to the next tag:
    // valid until the buffer is filled again.
    std::wstring_view TakeElementText();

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
    void SetColour(int channel, const wxColour& colour);
    // The records' colours from the style `styleRef_` names, now when it is
    // known, else at the end.
    void UseStyle();
    // Gives the records whose style was not known the colours it gives.
    void ColourLateRecords();
    // Counts in the load's budget what the lookups and runs of late styles
    // hold with `more` bytes more of ids, before they grow. Throws
    // std::bad_alloc when the budget has no room.
    void HoldLate(size_t more = 0);

    MapList& list_;
    TextFileReader& file_;
    KMLStyleList& styles_;
    TextBuffer buffer_;
    MapPointName name_;
    wxColour colours_[Channels];     // as stored with a style
    ColourSlot recordColours_[Channels]; // as given to the records
    wxString styleId_, styleRef_;
    KMLStyle style_; // the style stored or looked up last, whose room is kept
    // A style reference of a placemark not known where it stood: the ids
    // referred to (each once), and the colours the records had before.
    struct Lookup
    {
        uint32_t ref;
        ColourSlot before[Channels];
    };
    std::unordered_map<std::wstring, uint32_t> refIndex_;
    std::vector<const std::wstring*> refs_;
    std::vector<Lookup> lookups_;
    // Records appended one after another coloured by one lookup.
    struct LateRun
    {
        MapList::iterator first;
        size_t count;
        size_t end; // the list's size after the last
        uint32_t lookup;
        int channel;
    };
    std::vector<LateRun> lateRuns_;
    size_t refBytes_ = 0; // held by the ids referred to
    HeldMemory lateHeld_;
    bool inPlacemark_ = false, inPoint_ = false, inLine_ = false, inStyleMap_ = false;
    bool inLabelStyle_ = false, inLineStyle_ = false, inPolyStyle_ = false;
    bool keyIsNormal_ = false, styleOpen_ = false, useAltitude_ = false;
    bool kmlSeen_ = false, kmlClosed_ = false, failed_ = false, eof_ = false;
};

bool KMLReader::Read()
{
    file_.Rewind();
    wxString tag;
    // The pass ends when the input is exhausted and the buffer empty, so
    // every tag of a last line without a line end is handled.
    while (!failed_)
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
    if (!failed_)
        ColourLateRecords();
    return !failed_;
}

void KMLReader::ResetColours()
{
    for (int channel = 0; channel < Channels; ++channel)
        SetColour(channel, list_.defaultColour);
}

void KMLReader::SetColour(int channel, const wxColour& colour)
{
    colours_[channel] = colour;
    recordColours_[channel] = ColourSlot{colour};
}

void KMLReader::UseStyle()
{
    KMLStyle& style = style_;
    // A style found now is the one found at the end: the first style of
    // each id along its chain is already there, and later ones never count.
    if (styles_.FindStyle(styleRef_, style))
    {
        for (int channel = 0; channel < Channels; ++channel)
            recordColours_[channel] = ColourSlot{StyleColour(style, channel)};
        return;
    }
    const std::wstring id = styleRef_.ToStdWstring();
    if (refIndex_.count(id) == 0)
    {
        // The id's text with its allocation, the table's node and bucket,
        // and its place in refs_.
        const size_t idBytes = (id.length() + 1) * sizeof(wchar_t) + 16 + 64 + 3 * sizeof(void*);
        HoldLate(idBytes);
        refBytes_ += idBytes;
    }
    const auto [known, added] = refIndex_.emplace(id, uint32_t(refs_.size()));
    if (added)
        refs_.push_back(&known->first);
    Lookup lookup{known->second, {}};
    std::copy(std::begin(recordColours_), std::end(recordColours_), lookup.before);
    // Placemarks that refer to the same unknown style from the same colours
    // share a lookup.
    const bool same = !lookups_.empty() && lookups_.back().ref == lookup.ref
                      && std::equal(std::begin(lookup.before), std::end(lookup.before), lookups_.back().before);
    if (!same)
    {
        HoldLate();
        lookups_.push_back(lookup);
    }
    for (int channel = 0; channel < Channels; ++channel)
        recordColours_[channel] = ColourSlot{MapPointColour(0, 0, 0), uint32_t(lookups_.size() - 1)};
}

void KMLReader::HoldLate(size_t more)
{
    // A vector holds at most twice its elements, and while it grows its old
    // storage beside the new: three times its elements, one more counted.
    lateHeld_.Hold(refBytes_ + more + 3 * (lookups_.size() + 1) * sizeof(Lookup)
                   + 3 * (lateRuns_.size() + 1) * sizeof(LateRun));
}

void KMLReader::ColourLateRecords()
{
    // A lookup's colours stand on those of the lookups before it only.
    for (Lookup& lookup : lookups_)
    {
        KMLStyle style;
        const bool found = styles_.FindStyle(wxString(*refs_[lookup.ref]), style);
        for (int channel = 0; channel < Channels; ++channel)
        {
            ColourSlot& slot = lookup.before[channel];
            if (found)
                slot.colour = StyleColour(style, channel);
            else if (slot.lookup != ColourSlot::Known)
                slot.colour = lookups_[slot.lookup].before[channel].colour;
            slot.lookup = ColourSlot::Known;
        }
    }
    for (const LateRun& run : lateRuns_)
    {
        const MapPointColour colour = lookups_[run.lookup].before[run.channel].colour;
        auto record = run.first;
        for (size_t i = 0; i < run.count; ++i)
            (record++)->colour = colour;
    }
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

std::wstring_view KMLReader::TakeElementText()
{
    const size_t end = std::min(buffer_.Find(L'<'), buffer_.Length());
    const std::wstring_view text(buffer_.Data(), end);
    buffer_.Skip(end);
    return text;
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
    const int channel = inPoint_ ? LabelChannel : LineChannel;
    const ColourSlot& colour = recordColours_[channel];
    point.colour = colour.colour;
    const size_t before = list_.size();
    list_.push_back(std::move(point));
    if (colour.lookup != ColourSlot::Known)
    {
        LateRun* const last = lateRuns_.empty() ? nullptr : &lateRuns_.back();
        if (last && last->end == before && last->lookup == colour.lookup && last->channel == channel)
        {
            ++last->count;
            ++last->end;
        }
        else
        {
            HoldLate();
            lateRuns_.push_back({std::prev(list_.end()), 1, before + 1, colour.lookup, channel});
        }
    }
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
    const std::wstring_view mode = TakeElementText();
    if (mode.find(L"absolute") != mode.npos)
        useAltitude_ = true;
    else if (mode.find(L"relativeToGround") != mode.npos)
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
    const std::wstring_view text = TakeElementText();
    wxColour colour;
    if (!ReadKMLColour(wxString(text.data(), text.size()).Trim(true).Trim(false), colour))
        return;
    if (inLineStyle_)
        SetColour(LineChannel, colour);
    else if (inLabelStyle_)
        SetColour(LabelChannel, colour);
    else if (inPolyStyle_)
        SetColour(PolyChannel, colour);
}

// The value of attribute id="..." of the tag into `id`; empty when there is
// none, or when it is longer than any reference a styleUrl can give: that is
// read from one piece of its line, so a style of such an id is never used.
void ReadIdAttribute(const wxString& tag, wxString& id)
{
    id.clear();
    const size_t at = tag.find(L"id=\"");
    if (at == wxString::npos)
        return;
    const size_t end = std::min(tag.find(L'"', at + 4), tag.length());
    if (end - at - 4 <= 2 * TextFileReader::MarkupPiece)
        id.assign(tag, at + 4, end - at - 4);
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
    ReadIdAttribute(tag, styleId_);
    // A shared style sets only what it names: the rest is the default, never
    // a colour left over from the style before it.
    ResetColours();
}

void KMLReader::StoreStyle()
{
    if (styleId_.empty())
        return;
    KMLStyle& style = style_;
    style.id = styleId_;
    style.styleUrl = styleRef_;
    style.lineColour = colours_[LineChannel];
    style.labelColour = colours_[LabelChannel];
    style.polyColour = colours_[PolyChannel];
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
    ReadIdAttribute(tag, styleId_);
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
    const std::wstring_view key(buffer_.Data(), std::min(buffer_.Find(L'<'), buffer_.Length()));
    keyIsNormal_ = key.find(L"normal") != key.npos;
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
    styleRef_.assign(buffer_.Data(), end);
    buffer_.Skip(end);
    if (inPlacemark_)
        UseStyle();
}

struct KMLOutcome
{
    bool read;   // the file was not malformed
    bool seen;   // it has a kml element
    bool closed; // it closed that element
};

KMLOutcome ReadKML(MapList& list, TextFileReader& file)
{
    KMLStyleList styles;
    // The styles count in the load's budget as its records and text do.
    styles.CountIn(file.Budget());
    KMLReader reader(list, file, styles);
    const bool read = reader.Read();
    return {read, reader.KmlSeen(), reader.KmlClosed()};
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
