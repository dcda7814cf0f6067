// The descriptive names that the image, path and report save dialogs propose.
#pragma once

#include <wx/string.h>

// "GreatCircle_(<point 1>_to_<point 2>)", "RhumbLine_(...)" on page 2, or on
// the end-point (1) and coverage (3) pages "<kind>_(<distance>km_from_<point 1>)";
// a point is its name, or its position when unnamed; made fit for a file name.
// Degrees, km.
wxString DefaultFileName(int page, double lat1, double lon1, double lat2, double lon2,
                         const wxString& name1, const wxString& name2, double distance);

// prefix + name + "." + the extension of the wildcard's first filter. The
// names carry decimal points, so without a real extension the text after the
// last point ("2500E_to_...") would be taken for one.
wxString ProposedFileName(const wxString& prefix, const wxString& name, const wxString& wildcard);
