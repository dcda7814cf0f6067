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

// The next line of the input into `text` as ReadLineHead gives it, up to its
// head (numbers never reach further); empty when the input is exhausted.
// The lines of a record are noted for messages, which show an excerpt.
void NextLine(TextFileReader& in, TextBuffer& text, wxString& lines)
{
    std::string_view bytes;
    in.ReadLine(bytes);
    lines << '\n' << wxString::FromUTF8Unchecked(MessageExcerpt(bytes));
    ReadLineHead(bytes, text);
}

} // namespace

bool MapList::LoadAMG(const wxString& name)
{
    StartLoad(name);
    amgDatum = DatumMGA94;

    TextFileReader reader;
    if (!OpenText(reader, name))
        return false;
    TextBuffer line;
    std::string_view bytes;
    bool rejected = false;
    while (!rejected && reader.ReadLine(bytes))
    {
        DataLine outcome = AddFromAMGString(line, ReadLineHead(bytes, line), reader);
        if (outcome == DataLine::Whole)
            outcome = ReadWholeLine(bytes, reader.Budget(), [&](TextBuffer& text) {
                TrimLeftChars(text, FieldSeparators);
                TrimRightChars(text, FieldSeparators);
                return AddFromAMGString(text, {}, reader);
            });
        rejected = outcome == DataLine::Rejected;
    }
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

MapList::DataLine MapList::AddFromAMGString(TextBuffer& text, std::string_view tail, TextFileReader& in)
{
    const auto outcome = [](bool rejected) { return rejected ? DataLine::Rejected : DataLine::Placed; };
    if (text.Empty())
        return outcome(AddFromText(text));
    // The commands of point-list text, and D for the datum; each reads no
    // further than its numbers.
    const wchar_t first = text.Front();
    const wchar_t command = first < 128 ? wchar_t(std::toupper(int(first))) : first;
    if (wxString("/;AHCLPRSW").find(command) != wxString::npos)
        return outcome(AddFromText(text));

    if (command == L'D')
    {
        const wxString shown = MessageExcerpt(text.Peek(ExcerptLength + 1));
        TrimLeftChars(text, FieldSeparators + "Dd");
        switch (GetInt(text))
        {
        case 66:
            amgDatum = DatumAMG66;
            return DataLine::Placed;
        case 84:
            amgDatum = DatumAMG84;
            return DataLine::Placed;
        case 94:
            amgDatum = DatumMGA94;
            return DataLine::Placed;
        default:
            wxLogError("Invalid Datum Command.\n\n%s\nValid values 66, 84 or 94 only.\nTerminating file load.\n",
                       shown);
            return DataLine::Rejected;
        }
    }

    // A data line: zone, easting, northing, altitude, name on one line; or
    // the zone alone, then easting and northing on one or two lines, then
    // the name on a line of its own. A long line holds its fields in its
    // head: one that runs on into the rest is read whole.
    wxString lines = MessageExcerpt(text.Rest()); // the record's coordinate lines, for messages
    MapPoint point;
    const int zone = GetInt(text);
    TrimLeftChars(text, FieldSeparators);
    if (text.Empty() && !tail.empty())
        return DataLine::Whole;
    const bool split = text.Empty();
    if (split)
        NextLine(in, text, lines);
    const double easting = GetDouble(text, true);
    TrimLeftChars(text, FieldSeparators);
    if (text.Empty())
    {
        if (!split && !tail.empty())
            return DataLine::Whole;
        if (split)
            NextLine(in, text, lines);
        if (!split || text.Empty())
        {
            if (!in.Failed()) // else the input said why
                wxLogError(MissingData);
            return DataLine::Rejected;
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
            if (end == TextBuffer::npos && !tail.empty())
                return DataLine::Whole; // the number may go on in the rest

            wxString number = field;
            point.alt = GetDouble(number, false);
            point.altMode = altitudeMode;
            text.Skip(end == TextBuffer::npos ? text.Length() : end + 1);
        }
    }
    TrimLeftChars(text, FieldSeparators);
    if (split)
    {
        // The name is the whole of its line: taken as the UTF-8 it is.
        std::string_view bytes;
        in.ReadLine(bytes);
        const size_t start = bytes.find_first_not_of("\t ,");
        if (start != std::string_view::npos)
            point.name.AssignUtf8(bytes.substr(start, bytes.find_last_not_of("\t ,") + 1 - start));
    }
    else
    {
        if (text.Empty() && !tail.empty())
            return DataLine::Whole;
        if (tail.empty())
            TrimRightChars(text, FieldSeparators);
        point.name.Assign(text.Data(), text.Length(), tail);
    }
    point.kind = currentKind;
    point.colour = currentColour;

    if (zone < 0 || easting < 0 || northing < 0)
    {
        wxLogError("Invalid file format.\n\nAMG coordinates invalid.\nTerminating file load.\n");
        return DataLine::Rejected;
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
        return DataLine::Rejected;
    }
    PlacePoint(point);
    return DataLine::Placed;
}
