// The point-list text format: one point per line, with one-letter command
// lines that set how the following points are joined, coloured and measured.
#include "mapdata/MapList.h"

#include "geodesy/NumberFormat.h"
#include "fileio/FieldReaders.h"
#include "mapdata/FormatMessages.h"
#include "fileio/TextEscapes.h"
#include "fileio/TextFileReader.h"
#include "fileio/TextFileWriter.h"
#include "fileio/Utf8Text.h"

#include <wx/log.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

// x in fixed point with the given decimals and the point as separator.
void AppendFixed(std::string& text, double x, int decimals)
{
    char digits[400];
    const auto end = std::to_chars(digits, digits + sizeof digits, x, std::chars_format::fixed, decimals);
    text.append(digits, end.ptr);
}

// The command of a line starting with `first`, in upper case; 0 for a data
// line. Letters beyond ASCII never stand for a command.
wchar_t Command(wchar_t first)
{
    const wchar_t upper = first < 128 ? wchar_t(std::toupper(int(first))) : first;
    return upper != 0 && std::wcschr(L"/;AHCLPRSW", upper) ? upper : 0;
}

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

// The number of tabs and spaces at the front of the unread text.
size_t LeadingBlanks(const TextBuffer& text)
{
    size_t n = 0;
    while (n < text.Length() && IsBlank(text.At(n)))
        ++n;
    return n;
}

// A colour channel: |value| limited to 255 (INT_MIN included).
unsigned char Channel(int value)
{
    return static_cast<unsigned char>(std::min<long long>(std::llabs(value), 255));
}

// The lines of a comment, split at every line end.
wxArrayString CommentLines(const wxString& comment)
{
    wxString text = comment;
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    return wxSplit(text, '\n', 0);
}

// "lat,lon[,alt][,"name"]", built in `line`; a change of altitude mode goes
// on a line of its own before it.
void WritePointLine(TextFileWriter& out, const MapPoint& point, int& altitudeMode, std::string& line)
{
    line.clear();
    AppendFixed(line, point.lat, 6);
    line += ',';
    AppendFixed(line, point.lon, 6);
    if (point.alt > NoAltitude) {
        if (point.altMode != altitudeMode) {
            altitudeMode = point.altMode;
            out.Write(altitudeMode == AltitudeRelative ? "H\n" : "A\n");
        }
        line += ',';
        AppendUtf8(line, FormatShortNumber(point.alt, 3));
    }
    if (!point.name.empty()) {
        line += ',';
        // Line ends inside a name would make the rest of it a line of its own
        // when the file is read again.
        AppendUtf8(line, CSVQuote(FlattenText(point.name)));
    }
    line += '\n';
    out.Write(line.data(), line.size());
}

} // namespace

bool MapList::LoadPointList(const wxString& name)
{
    StartLoad(name);

    TextFileReader reader;
    if (!OpenText(reader, name))
        return false;
    TextBuffer line;
    std::string_view bytes;
    bool rejected = false;
    while (!rejected && reader.ReadLine(bytes)) {
        std::string_view tail; // of a long line, whose head only is in wide characters
        if (bytes.size() > LongLineHead)
            tail = ReadLineHead(bytes, line);
        else
            line.AssignUtf8(bytes.data(), bytes.size());
        if (tail.empty() || Command(line.Front())) { // a command reads no further than its numbers
            rejected = AddFromText(line);
            continue;
        }
        DataLine outcome = ReadDataLine(line, tail);
        if (outcome == DataLine::Whole)
            outcome = ReadWholeLine(bytes, reader.Budget(), [&](TextBuffer& text) {
                return AddFromText(text) ? DataLine::Rejected : DataLine::Placed;
            });
        rejected = outcome == DataLine::Rejected;
    }
    AddBreak();
    if (empty() && !rejected && !reader.Failed())
        NoMapDataMessage(name);
    if (empty() || rejected || reader.Failed()) {
        if (!empty())
            Clear();
        return false;
    }
    return true;
}

void MapList::ReadOnInUtf8(const TextBuffer& text, std::string_view tail,
                           const std::function<void(std::string_view)>& read)
{
    // The text and a token taken from it, a byte a character mostly.
    const size_t head = Utf8Length(text.Data(), text.Length());
    HeldMemory copies;
    copies.CountIn(recordMemory.Account().Budget());
    copies.Hold(2 * (head + tail.size()));
    std::string rest(head + tail.size(), '\0');
    EncodeUtf8(text.Data(), text.Length(), &rest[0]);
    tail.copy(&rest[head], tail.size());
    read(rest);
}

MapList::DataLine MapList::ReadWholeLine(std::string_view bytes, const MemoryBudget* budget,
                                         const std::function<DataLine(TextBuffer&)>& read)
{
    // The text, a token taken from it and the text put back before what
    // follows the token: three copies at most, four bytes a character.
    HeldMemory copies;
    copies.CountIn(budget);
    copies.Hold(3 * sizeof(wchar_t) * bytes.size());
    TextBuffer text;
    text.AssignUtf8(bytes.data(), bytes.size());
    return read(text);
}

bool MapList::AddFromString(const wxString& line)
{
    TextBuffer text(line);
    return AddFromText(text);
}

bool MapList::AddFromText(TextBuffer& text)
{
    TrimLeftChars(text, FieldSeparators);
    TrimRightChars(text, FieldSeparators);
    if (text.Empty()) {
        AddBreak();
        newSegment = true;
        return false;
    }
    switch (Command(text.Front())) {
    case L'/':
    case L';':
        return false;
    // The altitude mode changes without a break, so a run that changes mode
    // stays one run.
    case L'A':
        altitudeMode = AltitudeAbsolute;
        return false;
    case L'H':
        altitudeMode = AltitudeRelative;
        return false;
    case L'C': {
        TrimLeftChars(text, FieldSeparators + "cC");
        const unsigned char red = Channel(GetInt(text));
        const unsigned char green = Channel(GetInt(text));
        const unsigned char blue = Channel(GetInt(text));
        currentColour = wxColour(red, green, blue, wxALPHA_OPAQUE);
        return false;
    }
    case L'L':
        breakEachPoint = true;
        currentKind = MarkedPoint;
        spokeMode = false;
        newSegment = true;
        AddBreak();
        return false;
    case L'P':
        breakEachPoint = false;
        currentKind = MarkedPoint;
        spokeMode = false;
        newSegment = true;
        return false;
    case L'R':
        TrimLeftChars(text, FieldSeparators + "rR");
        radius = GetDouble(text, true);
        if (radius > 0) {
            breakEachPoint = false;
            currentKind = CirclePoint;
        }
        spokeMode = false;
        newSegment = true;
        AddBreak();
        return false;
    case L'S':
        breakEachPoint = false;
        currentKind = MarkedPoint;
        spokeMode = true;
        newSegment = true;
        AddBreak();
        return false;
    case L'W':
        breakEachPoint = false;
        currentKind = PathVertex;
        spokeMode = false;
        newSegment = true;
        return false;
    default:
        return ReadDataLine(text, {}) == DataLine::Rejected;
    }
}

MapList::DataLine MapList::ReadDataLine(TextBuffer& text, std::string_view tail)
{
    const size_t lineStart = text.Offset();
    MapPoint point;
    point.altMode = altitudeMode;
    point.lat = GetDouble(text, true);
    TrimLeftChars(text, FieldSeparators);
    point.lon = GetDouble(text, false);
    // Altitude and name cannot save a line out of range: no need to read them.
    if (!InRange(point)) {
        OutOfRangeMessage(text.From(lineStart));
        return DataLine::Rejected;
    }

    bool named = false;
    if (!text.Empty()) {
        const wchar_t separator = text.Front();
        TrimLeftChars(text, FieldSeparators);
        if (text.Empty() && !tail.empty())
            return DataLine::Whole; // separators up to the cut
        const size_t end = text.Find(separator);
        bool quoted = text.Find(L'"') < end;
        // A field that runs on into the tail may meet its quote there first.
        if (end == TextBuffer::npos && !tail.empty())
            quoted = quoted || separator >= 128 || tail.find('"') < tail.find(char(separator));
        // A field in quotes is a name even when it reads as a number ("42").
        if (quoted && !tail.empty()) {
            // The quotes may close in the tail: the field is read on in UTF-8.
            if (separator >= 128)
                return DataLine::Whole;
            std::string_view unread;
            std::string token;
            ReadOnInUtf8(text, tail, [&](std::string_view rest) {
                unread = rest;
                token = GetToken(unread, char(separator));
            });
            if (!unread.empty())
                return DataLine::Whole; // more after the quotes, to be put back before it
            point.name.AssignUtf8(token);
            named = true;
        } else if (quoted) {
            wxString token = GetToken(text, separator);
            if (text.Empty()) {
                point.name = token;
                named = true;
            } else {
                text.Prepend(token + wxString(separator));
            }
        } else if (const size_t length = std::min(end, text.Length());
                   length > 0 && ReadNumber(text.Data(), length, point.alt)) {
            if (end == TextBuffer::npos && !tail.empty())
                return DataLine::Whole; // the number may go on in the tail
            text.Skip(length + 1);
        }
        // Else the field starts the name, and so does a field that runs on
        // into the tail. It is tested where it lies, not copied: a name may
        // be as long as the file.
    }
    if (!named && !tail.empty()) {
        // Blanks up to the cut may be the tail's front, and quotes may close
        // in the tail: the name is read on in UTF-8, as above.
        const size_t quote = LeadingBlanks(text);
        if (quote == text.Length() || text.At(quote) == L'"') {
            ReadOnInUtf8(text, tail, [&](std::string_view rest) {
                const size_t blanks = rest.find_first_not_of(" \t");
                if (blanks != std::string_view::npos && rest[blanks] == '"')
                    rest.remove_prefix(blanks);
                point.name.AssignUtf8(rest.front() == '"' ? std::string_view(GetToken(rest, ',')) : rest);
            });
            named = true;
        }
    }
    if (!named) {
        if (tail.empty()) {
            TrimRightChars(text, FieldSeparators);
            // A name in quotes may stand after blanks: 1, 2, 250, "Smith, J".
            // The text ends in no blank, so one follows them.
            if (!text.Empty() && IsBlank(text.Front())) {
                const size_t quote = LeadingBlanks(text);
                if (text.At(quote) == L'"')
                    text.Skip(quote);
            }
        }
        if (!text.Empty() && text.Front() == L'"') {
            point.name = GetToken(text, L',');
        } else {
            point.name.Assign(text.Data(), text.Length(), tail);
        }
    }
    point.kind = currentKind;
    point.colour = currentColour;
    PlacePoint(point);
    return DataLine::Placed;
}

bool MapList::InRange(const MapPoint& point)
{
    return std::abs(point.lat) <= 90 && std::abs(point.lon) <= 360;
}

void MapList::OutOfRangeMessage(const wxString& line)
{
    wxString shown = line;
    TrimLeftChars(shown, FieldSeparators);
    TrimRightChars(shown, FieldSeparators);
    wxLogError("Invalid file format.\n\nLatitude or Longitude value out of range.\n%s\n"
               "Terminating file load.\n", MessageExcerpt(shown));
}

void MapList::PlacePoint(MapPoint& point)
{
    if (spokeMode && newSegment) {
        hub = point;
        newSegment = false;
        push_back(hub);
        AddBreak();
    } else if (spokeMode) {
        push_back(hub);
        push_back(std::move(point));
        AddBreak();
    } else if (currentKind == CirclePoint) {
        AddBreak();
        AddCircle(point.lat, point.lon, radius, point.colour, point.name, true, point.alt,
                  altitudeMode);
        AddBreak();
    } else {
        push_back(std::move(point));
        if (breakEachPoint)
            AddBreak();
    }
}

bool MapList::SavePointList(const wxString& name, const wxString& comment)
{
    TextFileWriter out(name);
    if (!out.IsOpened())
        return false;
    WriteUTF8BOM(out.File());

    altitudeMode = AltitudeAbsolute;
    MapPointColour lastColour = ColourWhite;
    int lastKind = MarkedPoint;
    bool first = true;
    std::string line; // one line's bytes, kept for its storage

    wxString note = comment;
    note.Replace("//", "");
    if (!note.empty()) {
        for (wxString text : CommentLines(note)) {
            TrimLeftChars(text, BlankChars);
            if (!text.empty())
                out.Write("//" + text + "\n");
        }
        out.Write("\n");
    }

    for (auto it = begin(); it != end() && !out.Failed(); ++it) {
        // Any record that reads as a break is written as one: a point line
        // at latitude -999 would make the whole file unreadable.
        if (it->IsBreak()) {
            out.Write("\n");
            continue;
        }
        if (first || it->colour != lastColour) {
            out.Write("C," + ColourToString(it->colour) + "\n");
            lastColour = it->colour;
        }
        if (first || it->kind != lastKind || it->kind == CirclePoint) {
            lastKind = it->kind;
            if (it->kind == PathVertex) {
                out.Write("W\n");
            } else if (it->kind == MarkedPoint && !first) {
                out.Write("P\n");
            } else if (it->kind == CirclePoint) {
                // The radius and the centre only: the reader computes the perimeter again.
                // Three decimals; a radius they would write as 0.000 goes in
                // exponent form, or the circle would read back as points.
                line = "\nR ";
                if (it->lat < 0.0005)
                    AppendUtf8(line, FormatShortNumber(it->lat, 3));
                else
                    AppendFixed(line, it->lat, 3);
                line += '\n';
                out.Write(line.data(), line.size());
                if (++it == end())
                    break;
                const MapPoint& centre = *it;
                while (std::next(it) != end() && !std::next(it)->IsBreak())
                    ++it;
                if (std::next(it) != end())
                    ++it;
                WritePointLine(out, centre, altitudeMode, line);
                first = false;
                continue;
            }
        }
        WritePointLine(out, *it, altitudeMode, line);
        first = false;
    }
    if (!out.Failed())
        out.Write("\n\n");
    // The list's new name is made first: once the file stands in the old
    // one's place, no allocation may fail the save.
    wxString savedName = name;
    if (!out.Finish())
        return false;
    fileName.swap(savedName);
    return true;
}
