#include "mapdata/GeoJSONRun.h"

#include <cmath>

#include <nlohmann/json.hpp>

double GeoJSONLongitude(double lon)
{
    return lon > 180 || lon < -180 ? std::remainder(lon, 360.0) : lon;
}

JsonValue LonLatAlt::ToJson() const
{
    JsonValue position{lon, lat};
    if (hasAlt)
        position.push_back(alt);
    return position;
}

void GeoJSONRun::Add(LonLatAlt position)
{
    position.lon = GeoJSONLongitude(position.lon);
    if (pieces_.empty())
    {
        pieces_.push_back({position});
        return;
    }
    const LonLatAlt last = pieces_.back().back();
    const double step = position.lon - last.lon;
    if (std::fabs(step) <= 180)
    {
        pieces_.back().push_back(position);
        return;
    }
    // The short way crosses the antimeridian, on the side of `last`.
    const double side = step < 0 ? 180 : -180;
    const double unwrapped = position.lon + 2 * side;
    const double span = unwrapped - last.lon;
    const double t = span == 0 ? 0 : (side - last.lon) / span;
    LonLatAlt edge;
    edge.lon = side;
    edge.lat = last.lat + t * (position.lat - last.lat);
    edge.hasAlt = last.hasAlt && position.hasAlt;
    if (edge.hasAlt)
        edge.alt = last.alt + t * (position.alt - last.alt);
    // Positions within 1e-6 degrees (about 0.1 m) are one: a filled-in
    // position computed onto the antimeridian lands within Vincenty's
    // tolerance of it, not on it.
    const auto same = [](const LonLatAlt& a, const LonLatAlt& b) {
        return std::fabs(a.lon - b.lon) < 1e-6 && std::fabs(a.lat - b.lat) < 1e-6;
    };
    if (!same(last, edge))
        pieces_.back().push_back(edge);
    edge.lon = -side;
    pieces_.push_back({edge});
    if (!same(position, edge))
        pieces_.back().push_back(position);
}

void GeoJSONRun::AppendLines(JsonValue& lines) const
{
    for (const auto& piece : pieces_)
    {
        if (piece.size() < 2)
            continue;
        JsonValue line = JsonValue::array();
        line.get_ref<JsonValue::array_t&>().reserve(piece.size());
        for (const LonLatAlt& position : piece)
            line.push_back(position.ToJson());
        lines.push_back(std::move(line));
    }
}
