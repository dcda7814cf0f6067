// GeoJSON output of a map list: one FeatureCollection whose lines follow the
// WGS84 geodesic between the records, about one position per degree.
#include <cmath>

#include <nlohmann/json.hpp>

#include <wx/log.h>

#include "geodesy/World.h"
#include "geodesy/WorldAngles.h"
#include "mapdata/GeoJSON.h"
#include "mapdata/GeoJSONRun.h"
#include "mapdata/MapList.h"

namespace {

// Half up: 2.5 gives 3.
int RoundHalfUp(double x)
{
    return static_cast<int>(std::floor(x + 0.5));
}

} // namespace

// Altitude counts only above -9999, the value the reader gives a position without a third number;
// writing a relative altitude sets relativeAltitudeWritten, which SaveGeoJSON clears before
// writing and checks afterwards.
LonLatAlt MapList::GeoJSONPosition(const MapPoint& record)
{
    LonLatAlt position;
    position.lon = record.lon;
    position.lat = record.lat;
    position.hasAlt = record.alt > -9999;
    if (position.hasAlt)
    {
        position.alt = record.alt;
        if (record.altMode == AltitudeRelative)
            relativeAltitudeWritten = true;
    }
    return position;
}

// The segment gets one position per rounded degree of latitude or longitude difference, whichever
// is larger. Example: from (lat 0, lon 0) to (lat 0, lon 3.4) gives nLon 3, so n is 3 and
// positions fall at 1/3 and 2/3 of the geodesic distance before `to` itself.
void MapList::AddGeoJSONSegment(GeoJSONRun& run, const MapPoint& from, const MapPoint& to)
{
    const int nLat = RoundHalfUp(std::fabs(to.lat - from.lat));
    const int nLon = RoundHalfUp(std::fabs(NormalizedLongitude(to.lon - from.lon)));
    const int n = std::max(nLat, nLon);
    if (n > 1 && run.WritesLines())
    {
        double azimuth, reverse, distance;
        CWorld::VincentyInverse(from.lat, from.lon, to.lat, to.lon, azimuth, reverse, distance);
        // Altitude is interpolated linearly by fraction of the segment, but only when both ends
        // have one.
        const bool hasAlt = from.alt > -9999 && to.alt > -9999;
        for (int i = 1; i < n; ++i)
        {
            LonLatAlt position;
            CWorld::VincentyDirect(from.lat, from.lon, azimuth, i * distance / n, position.lat, position.lon,
                                   reverse);
            position.hasAlt = hasAlt;
            if (hasAlt)
                position.alt = from.alt + (to.alt - from.alt) * i / n;
            run.Add(position);
        }
    }
    run.Add(GeoJSONPosition(to));
}

// Feeds the records of `colour` into `run` from `it` and returns the first record of another
// colour, or end(). `previous` carries the last vertex across calls, so the next colour's lines
// start where these ended.
MapList::const_iterator MapList::WalkGeoJSONColour(const_iterator it, MapPointColour colour,
                                                   const MapPoint*& previous, GeoJSONRun& run,
                                                   std::vector<const MapPoint*>* named)
{
    for (; it != end(); ++it)
    {
        const MapPoint& record = *it;
        if (record.kind == PathBreak)
        {
            run.End();
            previous = nullptr;
            continue;
        }
        if (record.kind == MarkedPoint)
        {
            // A point feature of its own colour; the line around it goes on.
            if (named)
                named->push_back(&record);
            continue;
        }
        if (record.colour != colour)
        {
            // The segment from the last vertex of the old colour is written
            // in the new one, so the path stays whole.
            if (previous != nullptr && run.IsSingle())
                run.Clear();
            run.End();
            return it;
        }
        if (record.kind == CirclePoint)
        {
            // Radius record, centre, perimeter, break: the closed perimeter
            // is written; the radius record and the centre are not.
            run.End();
            previous = nullptr;
            // A circle group cut off after its radius record ends the walk.
            const const_iterator centre = std::next(it);
            if (centre == end())
                return centre;
            const_iterator last = centre;
            for (const_iterator p = std::next(centre); p != end() && p->kind != PathBreak; ++p)
            {
                if (previous == nullptr)
                    run.Add(GeoJSONPosition(*p));
                else
                    AddGeoJSONSegment(run, *previous, *p);
                previous = &*p;
                last = p;
            }
            run.End();
            // Only the perimeter's last record is listed for a name, and only when the perimeter
            // has at least one record.
            if (named && last != centre && !last->name.empty())
                named->push_back(&*last);
            previous = nullptr;
            // After ++it the loop reaches the break, which only ends the already ended run again.
            it = last; // the break after the group ends nothing more
            continue;
        }
        if (previous == nullptr)
            run.Add(GeoJSONPosition(record));
        else if (run.Empty())
        {
            run.Add(GeoJSONPosition(*previous));
            AddGeoJSONSegment(run, *previous, record);
        }
        else
            AddGeoJSONSegment(run, *previous, record);
        previous = &record;
        if (named && !record.name.empty())
            named->push_back(&record);
    }
    return it;
}

// Both walks of one colour start at the same record and stop at the same one, since stopping
// depends only on colour and kind. The points walk works on a copy of `previous` so the lines walk
// sees it unchanged. Named records are written last as point features.
void MapList::WriteGeoJSONFeatures(wxJSONFile::Writer& out)
{
    std::vector<const MapPoint*> named;
    const MapPoint* previous = nullptr; // last vertex of the current list run
    // When the first record is not white, the first pass writes nothing and returns at begin(),
    // and the loop then takes that record's colour.
    MapPointColour colour = ColourWhite;
    for (const_iterator it = begin();;)
    {
        // The records of one colour, twice: its MultiPoint, then its lines.
        const MapPoint* start = previous;
        GeoJSONRun points(out, GeoJSONRun::Part::Points, colour);
        WalkGeoJSONColour(it, colour, start, points, nullptr);
        points.Finish();
        GeoJSONRun lines(out, GeoJSONRun::Part::Lines, colour);
        it = WalkGeoJSONColour(it, colour, previous, lines, &named);
        lines.Finish();
        if (it == end())
            break;
        colour = it->colour;
    }
    std::string nameText;
    for (const MapPoint* record : named)
    {
        LonLatAlt position = GeoJSONPosition(*record);
        position.lon = GeoJSONLongitude(position.lon);
        WriteGeoJSONPointFeature(out, position, GeoJSONNameText(record->name.utf8(), nameText), record->colour);
    }
}

bool MapList::SaveGeoJSON(const wxString& name, const wxString& comment)
{
    // Reset before writing, because GeoJSONPosition only ever sets it.
    relativeAltitudeWritten = false;
    if (empty())
    {
        wxLogError("Found no data to save!");
        return false;
    }
    // An empty name fails without a message, unlike an empty list.
    if (name.empty())
        return false;

    JsonValue root = JsonValue::object();
    if (!comment.empty())
    {
        wxString note = comment;
        note.Replace("//", "");
        root["//"] = note.utf8_string();
    }
    root["type"] = "FeatureCollection";
    root["features"] = JsonValue::array();

    // The features are written by the callback through WriteGeoJSONFeatures; the relative-altitude
    // flag is only known once it has run.
    const bool saved = wxJSONFile::SaveToFile(wxFileName(name), std::move(root),
                                              [this](wxJSONFile::Writer& out) { WriteGeoJSONFeatures(out); });
    if (!saved)
        wxLogError("Failed to save GeoJSON output file.");
    // The warning is logged whenever a relative altitude was written, whether or not the save
    // succeeded.
    if (relativeAltitudeWritten)
        wxLogError("Warning: GeoJSON cannot differentiate altitude above sea level (AMSL) versus altitude above "
                   "ground.\nApp assumes GeoJSON values are all AMSL, but data contains some altitudes reference "
                   "to ground.\nConsider saving as maplist or kml file instead.");
    return saved;
}
