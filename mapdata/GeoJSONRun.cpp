/*
 * Writes one run of positions as GeoJSON as they arrive, keeping only the run's first and last
 * positions. Add normalises each longitude and keeps the first position aside. In the Lines part
 * it appends later positions to the current piece and cuts the piece where a step spans more than
 * 180 degrees. Append opens the feature and the piece's array only at a piece's second position,
 * so pieces of one position never reach the output. End closes the run and Finish the feature.
 */
#include "mapdata/GeoJSONRun.h"

#include <cmath>

#include "mapdata/GeoJSON.h"

double GeoJSONLongitude(double lon)
{
    // std::remainder maps into [-180, 180]; 190 becomes -170.
    return lon > 180 || lon < -180 ? std::remainder(lon, 360.0) : lon;
}

void LonLatAlt::Write(wxJSONFile::Writer& out) const
{
    out.BeginArray();
    out.Number(lon);
    out.Number(lat);
    if (hasAlt)
        out.Number(alt);
    out.EndArray();
}

GeoJSONRun::GeoJSONRun(wxJSONFile::Writer& out, Part part, const wxColour& colour)
    : out_(out), part_(part), colour_(colour)
{
}

void GeoJSONRun::Add(LonLatAlt position)
{
    position.lon = GeoJSONLongitude(position.lon);
    // The first position is only held: a piece is written once its second position arrives.
    if (++count_ == 1)
    {
        first_ = last_ = position;
        pieceCount_ = 1;
        return;
    }
    if (!WritesLines())
        return;
    const double step = position.lon - last_.lon;
    if (std::fabs(step) <= 180)
    {
        Append(position);
        return;
    }
    // The short way crosses the antimeridian, on the side of the last position.
    const double side = step < 0 ? 180 : -180;
    // With the last position at 170 and the new one at -170: step -340, side 180, unwrapped 190,
    // span 20, t 0.5. The edge lies on 180, halfway in latitude.
    const double unwrapped = position.lon + 2 * side;
    const double span = unwrapped - last_.lon;
    const double t = span == 0 ? 0 : (side - last_.lon) / span;
    LonLatAlt edge;
    edge.lon = side;
    edge.lat = last_.lat + t * (position.lat - last_.lat);
    edge.hasAlt = last_.hasAlt && position.hasAlt;
    if (edge.hasAlt)
        edge.alt = last_.alt + t * (position.alt - last_.alt);
    // Positions within 1e-6 degrees (about 0.1 m) are one: a filled-in
    // position computed onto the antimeridian lands within Vincenty's
    // tolerance of it, not on it.
    const auto same = [](const LonLatAlt& a, const LonLatAlt& b) {
        return std::fabs(a.lon - b.lon) < 1e-6 && std::fabs(a.lat - b.lat) < 1e-6;
    };
    if (!same(last_, edge))
        Append(edge);
    EndPiece();
    // The next piece starts on the opposite meridian at the same latitude, as its held first
    // position.
    edge.lon = -side;
    first_ = last_ = edge;
    pieceCount_ = 1;
    if (!same(position, edge))
        Append(position);
}

void GeoJSONRun::Append(const LonLatAlt& position)
{
    // At a piece's second position the feature and the piece's array are opened, and the held
    // first position is written before it.
    if (pieceCount_ == 1)
    {
        Begin();
        out_.BeginArray();
        first_.Write(out_);
    }
    position.Write(out_);
    last_ = position;
    ++pieceCount_;
}

void GeoJSONRun::EndPiece()
{
    // A piece of one position opened no array, so there is nothing to close.
    if (pieceCount_ >= 2)
        out_.EndArray();
    pieceCount_ = 0;
}

void GeoJSONRun::End()
{
    // In the Points part only a run of exactly one position is written, as one MultiPoint
    // coordinate.
    if (count_ == 1 && !WritesLines())
    {
        Begin();
        first_.Write(out_);
    }
    if (WritesLines())
        EndPiece();
    // Clear resets the counts but not begun_, so the next run continues the same feature.
    Clear();
}

void GeoJSONRun::Begin()
{
    if (begun_)
        return;
    BeginGeoJSONFeature(out_, WritesLines() ? "MultiLineString" : "MultiPoint");
    begun_ = true;
}

void GeoJSONRun::Finish()
{
    End();
    // styled follows the part, so only the MultiLineString gets the extra "style" member.
    if (begun_)
        EndGeoJSONFeature(out_, colour_, {}, WritesLines());
    begun_ = false;
}
