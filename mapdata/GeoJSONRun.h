// The positions of one line being written as GeoJSON, cut at the antimeridian.
#pragma once

#include <vector>

#include "mapdata/wxJSONFile.h"

// A longitude brought into [-180, 180]; +-180 stay as they are.
double GeoJSONLongitude(double lon);

struct LonLatAlt
{
    double lon = 0; // degrees, brought into [-180, 180] when added to a run
    double lat = 0; // degrees
    double alt = 0; // metres, meaningful only with hasAlt
    bool hasAlt = false;

    JsonValue ToJson() const;
};

// A line is split where a step between consecutive positions crosses the
// antimeridian (RFC 7946, 3.1.9): the first piece ends on +-180 and the next
// begins on the opposite side at the interpolated latitude.
class GeoJSONRun
{
public:
    void Add(LonLatAlt position);
    bool Empty() const { return pieces_.empty(); }
    // Exactly one position was added.
    bool IsSingle() const { return pieces_.size() == 1 && pieces_.front().size() == 1; }
    const LonLatAlt& First() const { return pieces_.front().front(); }
    // Appends every piece of two or more positions to `lines` as a line.
    void AppendLines(JsonValue& lines) const;
    void Clear() { pieces_.clear(); }

private:
    std::vector<std::vector<LonLatAlt>> pieces_;
};
