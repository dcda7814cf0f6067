// The positions of one line being written as GeoJSON, cut at the antimeridian
// and written as they come, so a line of any length is never held whole.
#pragma once

#include <wx/colour.h>

#include "fileio/wxJSONFile.h"

// A longitude brought into [-180, 180]; +-180 stay as they are.
double GeoJSONLongitude(double lon);

struct LonLatAlt
{
    double lon = 0; // degrees, brought into [-180, 180] when added to a run
    double lat = 0; // degrees
    double alt = 0; // metres, meaningful only with hasAlt
    bool hasAlt = false;

    // Writes the position [lon, lat(, alt)].
    void Write(wxJSONFile::Writer& out) const;
};

// The runs of one colour make two features: a run of one position is a
// point of the colour's MultiPoint, a longer one a line of its
// MultiLineString. The MultiPoint comes first, so the runs are passed over
// twice, once for each feature; a run writes only its own part and begins
// the feature at its first position or line.
//
// A line is split where a step between consecutive positions crosses the
// antimeridian (RFC 7946, 3.1.9): the first piece ends on +-180 and the next
// begins on the opposite side at the interpolated latitude. Pieces of one
// position are dropped.
class GeoJSONRun
{
public:
    enum class Part { Points, Lines };
    GeoJSONRun(wxJSONFile::Writer& out, Part part, const wxColour& colour);

    // Positions after the first matter to the lines only.
    bool WritesLines() const { return part_ == Part::Lines; }

    void Add(LonLatAlt position);
    bool Empty() const { return count_ == 0; }
    // Exactly one position was added.
    bool IsSingle() const { return count_ == 1; }
    // Ends the run: its single position or its last line is written.
    void End();
    // Drops a run of one position unwritten.
    void Clear() { count_ = pieceCount_ = 0; }
    // Ends the run and the feature, when one was begun.
    void Finish();

private:
    // Writes the position into the piece, which begins with its first
    // position and becomes a line at its second.
    void Append(const LonLatAlt& position);
    void EndPiece();
    // Begins the feature at its first position or line.
    void Begin();

    wxJSONFile::Writer& out_;
    Part part_;
    wxColour colour_;
    bool begun_ = false;  // the feature is being written
    size_t count_ = 0;    // positions added to the run
    size_t pieceCount_ = 0; // positions in the piece being made
    LonLatAlt first_;     // of the run, then of each piece until its second comes
    LonLatAlt last_;      // the piece's last position
};
