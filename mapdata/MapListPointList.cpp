// The point-list text format: one point per line, with one-letter command
// lines that set how the following points are joined, coloured and measured.
#include "mapdata/MapList.h"

#include "geodesy/NumberFormat.h"
#include "mapdata/FieldReaders.h"
#include "mapdata/FormatMessages.h"
#include "mapdata/TextEscapes.h"
#include "mapdata/TextFileReader.h"
#include "mapdata/TextFileWriter.h"
#include "mapdata/Utf8Text.h"

#include <wx/log.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>

namespace {

// x in fixed point with the given decimals and the point as separator.
void AppendFixed(std::string& text, double x, int decimals)
{
    char digits[400];
    const auto end = std::to_chars(digits, digits + sizeof digits, x, std::chars_format::fixed, decimals);
    text.append(digits, end.ptr);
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
    if (!reader.Open(name))
        return false;
    TextBuffer line;
    bool rejected = false;
    while (!rejected && reader.ReadLine(line))
        rejected = AddFromText(line);
    AddBreak();
    if (empty() && !rejected)
        NoMapDataMessage(name);
    if (empty() || rejected) {
        if (!empty())
            Clear();
        return false;
    }
    return true;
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
    const wchar_t first = text.Front();
    // Letters beyond ASCII never stand for a command.
    const wchar_t command = first < 128 ? wchar_t(std::toupper(int(first))) : first;
    switch (command) {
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
        return AddDataLine(text);
    }
}

bool MapList::AddDataLine(TextBuffer& text)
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
        return true;
    }

    bool named = false;
    if (!text.Empty()) {
        const wchar_t separator = text.Front();
        TrimLeftChars(text, FieldSeparators);
        if (!text.Empty()) {
            // A field in quotes is a name even when it reads as a number ("42").
            const bool quoted = text.Find(L'"') < text.Find(separator);
            wxString token = GetToken(text, separator);
            if (!quoted && !token.empty() && IsNumber(token)) {
                point.alt = GetDouble(token, false);
            } else if (quoted && text.Empty()) {
                point.name = token;
                named = true;
            } else {
                text.Prepend(token + wxString(separator));
            }
        }
    }
    if (!named) {
        TrimRightChars(text, FieldSeparators);
        point.name = !text.Empty() && text.Front() == L'"' ? GetToken(text, L',') : text.Rest();
    }
    point.kind = currentKind;
    point.colour = currentColour;
    PlacePoint(point);
    return false;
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
               "Terminating file load.\n", shown);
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
    wxColour lastColour = ColourWhite;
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
        const wxColour& colour = it->colour;
        if (first || colour.Red() != lastColour.Red() || colour.Green() != lastColour.Green()
            || colour.Blue() != lastColour.Blue() || colour.Alpha() != lastColour.Alpha()) {
            out.Write("C," + ColourToString(colour) + "\n");
            lastColour = colour;
        }
        if (first || it->kind != lastKind || it->kind == CirclePoint) {
            lastKind = it->kind;
            if (it->kind == PathVertex) {
                out.Write("W\n");
            } else if (it->kind == MarkedPoint && !first) {
                out.Write("P\n");
            } else if (it->kind == CirclePoint) {
                // The radius and the centre only: the reader computes the perimeter again.
                line = "\nR ";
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
    if (!out.Finish())
        return false;
    fileName = name;
    return true;
}
