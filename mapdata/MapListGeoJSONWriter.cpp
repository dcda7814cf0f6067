// GeoJSON output of a map list: one FeatureCollection whose lines follow the
// WGS84 geodesic between the records, about one position per degree.
#include <cmath>

#include <nlohmann/json.hpp>

#include <wx/log.h>

#include "geodesy/World.h"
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

void MapList::AddGeoJSONSegment(GeoJSONRun& run, const MapPoint& from, const MapPoint& to)
{
    const int nLat = RoundHalfUp(std::fabs(to.lat - from.lat));
    int nLon = RoundHalfUp(std::fabs(to.lon - from.lon));
    if (nLon > 180)
        nLon = 360 - nLon;
    const int n = std::max(nLat, nLon);
    if (n > 1)
    {
        double azimuth, reverse, distance;
        CWorld::VincentyInverse(from.lat, from.lon, to.lat, to.lon, azimuth, reverse, distance);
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

void MapList::WriteGeoJSONFeatures(wxJSONFile::Writer& out)
{
    wxColour colour = ColourWhite;
    GeoJSONRun run;
    JsonValue singles = JsonValue::array();
    JsonValue lines = JsonValue::array();
    std::vector<const MapPoint*> named;
    const MapPoint* previous = nullptr; // last vertex of the current list run

    const auto endRun = [&]() {
        if (run.IsSingle())
            singles.push_back(run.First().ToJson());
        else
            run.AppendLines(lines);
        run.Clear();
    };
    const auto emit = [&]() {
        JsonValue feature;
        if (!singles.empty())
            out.Value(feature = GeoJSONMultiPointFeature(std::move(singles), colour));
        if (!lines.empty())
            out.Value(feature = GeoJSONLineFeature(std::move(lines), colour));
        singles = JsonValue::array();
        lines = JsonValue::array();
    };

    for (const_iterator it = begin(); it != end(); ++it)
    {
        const MapPoint& record = *it;
        if (record.kind == PathBreak)
        {
            endRun();
            previous = nullptr;
            continue;
        }
        if (record.kind == MarkedPoint)
        {
            // A point feature of its own colour; the line around it goes on.
            named.push_back(&record);
            continue;
        }
        if (record.colour != colour)
        {
            // The segment from the last vertex of the old colour is written
            // in the new one, so the path stays whole.
            if (previous != nullptr && run.IsSingle())
                run.Clear();
            endRun();
            emit();
            colour = record.colour;
        }
        if (record.kind == CirclePoint)
        {
            // Radius record, centre, perimeter, break: the closed perimeter
            // is written; the radius record and the centre are not.
            endRun();
            previous = nullptr;
            const_iterator centre = std::next(it);
            if (centre == end())
                break;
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
            endRun();
            if (last != centre && !last->name.empty())
                named.push_back(&*last);
            previous = nullptr;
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
        if (!record.name.empty())
            named.push_back(&record);
    }
    endRun();
    emit();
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
    relativeAltitudeWritten = false;
    if (empty())
    {
        wxLogError("Found no data to save!");
        return false;
    }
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

    const bool saved = wxJSONFile::SaveToFile(wxFileName(name), std::move(root),
                                              [this](wxJSONFile::Writer& out) { WriteGeoJSONFeatures(out); });
    if (!saved)
        wxLogError("Failed to save GeoJSON output file.");
    if (relativeAltitudeWritten)
        wxLogError("Warning: GeoJSON cannot differentiate altitude above sea level (AMSL) versus altitude above "
                   "ground.\nApp assumes GeoJSON values are all AMSL, but data contains some altitudes reference "
                   "to ground.\nConsider saving as maplist or kml file instead.");
    return saved;
}
