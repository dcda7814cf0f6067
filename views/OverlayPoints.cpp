/*
 * Keeps the last computed path or coverage points. get recomputes them only when its input differs
 * from the previous call and otherwise returns the stored lines. The returned reference stays
 * valid until a call with different input replaces them.
 */
#include "views/OverlayPoints.h"

bool OverlayInput::operator==(const OverlayInput& other) const
{
    // Comparison is exact, so any change of a coordinate or of the distance forces a rebuild.
    return lat1 == other.lat1 && lon1 == other.lon1 && lat2 == other.lat2 && lon2 == other.lon2 &&
           distance == other.distance && ellipsoid == other.ellipsoid && coverage == other.coverage &&
           rhumb == other.rhumb;
}

const OverlayLines& OverlayPoints::get(const OverlayInput& input)
{
    if (valid && input == last)
        return lines;
    // Every member is cleared, so lines from the other mode do not linger.
    lines = OverlayLines();
    if (input.coverage) {
        lines.rim = CirclePoints(input.lat1, input.lon1, input.distance, input.ellipsoid);
        const int steps = SpokeSteps(input.distance);
        // spokes matches rim in size, but only every fifth index from 5 to 360 is filled.
        // spokes[0] stays empty, since azimuth 360 is the same direction.
        lines.spokes.resize(lines.rim.size());
        for (std::size_t a = 5; a < lines.rim.size(); a += 5)
            lines.spokes[a] = GreatCirclePoints(steps, input.lat1, input.lon1, lines.rim[a].lat,
                                                lines.rim[a].lon, input.ellipsoid);
    } else {
        const int steps = PathSteps(input.distance);
        lines.greatCircle =
            GreatCirclePoints(steps, input.lat1, input.lon1, input.lat2, input.lon2, input.ellipsoid);
        if (input.rhumb)
            lines.rhumb = RhumbPoints(steps, input.lat1, input.lon1, input.lat2, input.lon2, input.ellipsoid);
    }
    // last and valid are set only after the rebuild finishes.
    last = input;
    valid = true;
    return lines;
}
