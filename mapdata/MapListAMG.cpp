// Australian Map Grid point lists: point-list text whose positions are grid
// zone, easting and northing (AMG66, AMG84 or MGA94), converted to GDA94
// latitude and longitude as they are read.
#include <cctype>

#include <wx/log.h>

#include "geodesy/World.h"
#include "fileio/FieldReaders.h"
#include "fileio/TextEscapes.h"
#include "mapdata/FormatMessages.h"
#include "mapdata/MapList.h"
#include "fileio/TextFileReader.h"

namespace {

const char* const MissingData = "Invalid file format.\n\nExpected AMG data missing.\nTerminating file load.\n";

// The next line of the input, trimmed of separators at its front; empty
// when the input is exhausted.
void NextLine(TextFileReader& in, TextBuffer& text, wxString& lines)
{
    wxString line;
    in.ReadLine(line);
    text.Assign(line);
    TrimLeftChars(text, FieldSeparators);
    lines << '\n' << line;
}

} // namespace

bool MapList::LoadAMG(const wxString& name)
{
    StartLoad(name);
    amgDatum = DatumMGA94;

    TextFileReader reader;
    if (!reader.Open(name))
        return false;
    wxString line;
    bool rejected = false;
    while (!rejected && reader.ReadLine(line))
        rejected = AddFromAMGString(line, reader);
    AddBreak();
    if (empty() && !rejected && !reader.Failed())
        NoMapDataMessage(name);
    if (empty() || rejected || reader.Failed())
    {
        if (!empty())
            Clear();
        return false;
    }
    return true;
}

bool MapList::AddFromAMGString(const wxString& line, TextFileReader& in)
{
    TextBuffer text(line);
    TrimLeftChars(text, FieldSeparators);
    TrimRightChars(text, FieldSeparators);
    if (text.Empty())
        return AddFromString(line);
    // The commands of point-list text, and D for the datum.
    const wchar_t first = text.Front();
    const wchar_t command = first < 128 ? wchar_t(std::toupper(int(first))) : first;
    if (wxString("/;AHCLPRSW").find(command) != wxString::npos)
        return AddFromString(line);

    if (command == L'D')
    {
        const wxString shown = MessageExcerpt(text.Rest());
        TrimLeftChars(text, FieldSeparators + "Dd");
        switch (GetInt(text))
        {
        case 66:
            amgDatum = DatumAMG66;
            return false;
        case 84:
            amgDatum = DatumAMG84;
            return false;
        case 94:
            amgDatum = DatumMGA94;
            return false;
        default:
            wxLogError("Invalid Datum Command.\n\n%s\nValid values 66, 84 or 94 only.\nTerminating file load.\n",
                       shown);
            return true;
        }
    }

    // A data line: zone, easting, northing, altitude, name on one line; or
    // the zone alone, then easting and northing on one or two lines, then
    // the name on a line of its own.
    wxString lines = text.Rest(); // the record's coordinate lines, for messages
    MapPoint point;
    const int zone = GetInt(text);
    TrimLeftChars(text, FieldSeparators);
    const bool split = text.Empty();
    if (split)
        NextLine(in, text, lines);
    const double easting = GetDouble(text, true);
    TrimLeftChars(text, FieldSeparators);
    if (text.Empty())
    {
        if (split)
            NextLine(in, text, lines);
        if (!split || text.Empty())
        {
            if (!in.Failed()) // else the input said why
                wxLogError(MissingData);
            return true;
        }
    }
    const double northing = GetDouble(text, false);
    if (!text.Empty() && !split)
    {
        // An altitude only when the whole next field is a number; quotes are
        // not interpreted in grid lists, so the rest stays as written.
        const wchar_t separator = text.Front();
        TrimLeftChars(text, FieldSeparators);
        const size_t end = text.Find(separator);
        const wxString field = text.Peek(end);
        if (!field.empty() && IsNumber(field))
        {
            wxString number = field;
            point.alt = GetDouble(number, false);
            point.altMode = altitudeMode;
            text.Skip(end == TextBuffer::npos ? text.Length() : end + 1);
        }
    }
    TrimLeftChars(text, FieldSeparators);
    if (split)
    {
        wxString nameLine;
        NextLine(in, text, nameLine);
    }
    TrimRightChars(text, FieldSeparators);
    point.name = text.Rest();
    point.kind = currentKind;
    point.colour = currentColour;

    if (zone < 0 || easting < 0 || northing < 0)
    {
        wxLogError("Invalid file format.\n\nAMG coordinates invalid.\nTerminating file load.\n");
        return true;
    }
    double lat, lon;
    CWorld::AmgToLatLon(zone, easting, northing, lat, lon, amgDatum);
    if (amgDatum != DatumMGA94)
        CWorld::AgdToGda(lat, lon, point.lat, point.lon, amgDatum);
    else
    {
        point.lat = lat;
        point.lon = lon;
    }
    // Grid values far outside any grid convert to no place on the earth.
    if (!InRange(point))
    {
        OutOfRangeMessage(lines);
        return true;
    }
    PlacePoint(point);
    return false;
}
