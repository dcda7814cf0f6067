// GPS Exchange Format input: waypoints become marked points, routes (blue)
// and track segments (red) runs of path vertices. The file is scanned for a
// handful of tags, not parsed as XML.
#include <cmath>

#include <wx/crt.h>
#include <wx/log.h>

#include "geodesy/PaletteColours.h"
#include "fileio/FieldReaders.h"
#include "mapdata/FormatMessages.h"
#include "mapdata/MapList.h"
#include "fileio/TextFileReader.h"
#include "fileio/XmlScan.h"
#include "fileio/XmlTags.h"

namespace {

// The number in attribute `name` of the tag, in double or single quotes.
// False when the attribute is missing or holds no number.
bool NumberAttribute(const wxString& tag, const wxString& name, double& value)
{
    size_t at = 0;
    while ((at = tag.find(name + '=', at)) != wxString::npos)
    {
        const size_t quote = at + name.length() + 1;
        const bool wholeName = at > 0 && wxIsspace(tag[at - 1]);
        if (wholeName && quote < tag.length() && (tag[quote] == '"' || tag[quote] == '\''))
        {
            const size_t close = tag.find(tag[quote], quote + 1);
            if (close == wxString::npos)
                return false;
            wxString text = tag.substr(quote + 1, close - quote - 1);
            if (!IsNumber(text))
                return false;
            value = GetDouble(text, false);
            return true;
        }
        at = quote;
    }
    return false;
}

// The element text at the front of the buffer, up to the next tag.
wxString ElementText(TextBuffer& buffer)
{
    const size_t end = buffer.Find(L'<');
    const wxString text = buffer.Peek(end);
    buffer.Skip(end == TextBuffer::npos ? buffer.Length() : end);
    return text;
}

} // namespace

bool MapList::LoadGPX(const wxString& name)
{
    StartLoad(name);

    TextFileReader reader;
    if (!OpenText(reader, name))
        return false;
    TextBuffer buffer;
    wxString tag;
    MapPoint point;
    bool pointValid = false; // the point has a position of its own
    bool inWaypoint = false, inPath = false, gpxSeen = false, stop = false, eof = false;
    bool gpxClosed = false; // the file was not cut short

    // A position is taken only when both coordinates are numbers in range:
    // a point without one is left out, never given the previous point's.
    const auto startPoint = [&](int kind) {
        double lat, lon;
        pointValid = NumberAttribute(tag, L"lat", lat) && NumberAttribute(tag, L"lon", lon)
                     && std::fabs(lat) <= 90 && std::fabs(lon) <= 360;
        point = MapPoint();
        point.lat = pointValid ? lat : 0;
        point.lon = pointValid ? lon : 0;
        point.kind = kind;
        point.colour = currentColour;
        point.altMode = altitudeMode;
    };

    // Ends when the input is exhausted and the buffer empty: every tag of a
    // last line without a line end is handled too.
    while (!stop)
    {
        if (!ReadTagOutsideSections(buffer, tag, reader, eof))
        {
            if (buffer.Empty())
                break;
            // Text, or a tag left open at the end of the file: drop it up to
            // the next tag.
            const size_t next = buffer.Find(L'<', 1);
            buffer.Skip(next == TextBuffer::npos ? buffer.Length() : next);
            continue;
        }
        bool closing, selfClosing;
        const wxString element = XmlTagName(tag, closing, selfClosing);
        if (element.empty())
        {
            stop = true;
            break;
        }
        if (!closing)
        {
            if (element == L"gpx")
                gpxSeen = true;
            else if (element == L"rte" || element == L"trk" || element == L"trkseg")
            {
                inPath = true;
                inWaypoint = false;
                currentColour = element == L"rte" ? ColourBlue : ColourRed;
                AddBreak();
            }
            else if (element == L"rtept" || element == L"trkpt")
            {
                inWaypoint = false;
                if (!inPath)
                    AddBreak();
                inPath = true;
                currentColour = element == L"rtept" ? ColourBlue : ColourRed;
                startPoint(PathVertex);
            }
            else if (element == L"wpt")
            {
                currentColour = defaultColour;
                startPoint(MarkedPoint);
                inWaypoint = pointValid;
            }
            else if (element == L"ele" && !selfClosing && (inWaypoint || inPath))
            {
                NextNonEmptyLine(buffer, reader);
                const wxString text = ElementText(buffer);
                // An empty element gives no altitude, not 0.
                if (IsNumber(text))
                {
                    wxString number = text;
                    point.alt = GetDouble(number, false);
                    point.altMode = altitudeMode;
                }
            }
            else if (element == L"name" && !selfClosing && (inWaypoint || inPath))
            {
                NextNonEmptyLine(buffer, reader);
                point.name.AssignUtf8(NameText(buffer, reader));
            }
        }
        if (closing || selfClosing)
        {
            if (element == L"gpx")
                gpxClosed = true;
            else if (element == L"wpt")
            {
                if (inWaypoint)
                    push_back(point);
                inWaypoint = false;
                AddBreak();
            }
            else if (element == L"rtept" || element == L"trkpt")
            {
                if (inPath && pointValid)
                    push_back(point);
            }
            else if (element == L"rte" || element == L"trk")
            {
                inPath = false;
                AddBreak();
            }
            else if (element == L"trkseg")
                AddBreak();
        }
    }
    AddBreak();
    if (reader.Failed())
        stop = true; // FileBytes said why
    else if (stop)
        wxLogError("Invalid GPX file: a tag is malformed.\n%s", name);
    else if (!gpxSeen)
        wxLogError("Invalid GPX file: no gpx element found.\n%s", name);
    else if (!gpxClosed)
        wxLogError("Invalid GPX file: the file ends too early.\n%s", name);
    else if (empty())
        NoMapDataMessage(name);
    if (empty() || stop || !gpxSeen || !gpxClosed)
    {
        if (!empty())
            Clear();
        return false;
    }
    return true;
}
