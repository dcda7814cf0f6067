#include "reports/DefaultFileName.h"

#include "geodesy/NumberFormat.h"
#include "fileio/TextEscapes.h"

#include <wx/tokenzr.h>

namespace {

wxString PointLabel(double lat, double lon, const wxString& name)
{
    // The file name takes at most FileNameLength characters of it, each
    // on its own (every one beyond ASCII becomes '_'), so it takes no more
    // than that: a name of millions is not copied whole on the way.
    return name.empty() ? LatLonString(lat, lon) : name.Left(FileNameLength);
}

} // namespace

wxString DefaultFileName(int page, double lat1, double lon1, double lat2, double lon2,
                         const wxString& name1, const wxString& name2, double distance)
{
    const wxString prefix = page == 2 ? "RhumbLine_(" : page == 3 ? "CoverageCircle_(" : "GreatCircle_(";
    wxString name;
    if (page == 1 || page == 3)
        name = prefix + FormatFixed(distance, 3, 5) + "km_from_" + PointLabel(lat1, lon1, name1) + ")";
    else
        name = prefix + PointLabel(lat1, lon1, name1) + "_to_" + PointLabel(lat2, lon2, name2) + ")";
    return MakeValidFileName(name);
}

wxString ProposedFileName(const wxString& prefix, const wxString& name, const wxString& wildcard)
{
    // "Description|*.ext|...": the second field is the first filter's pattern.
    const wxArrayString fields = wxSplit(wildcard, '|', '\0');
    wxString extension = fields.size() > 1 ? fields[1].BeforeFirst(';') : wxString();
    extension = extension.AfterLast('.');
    if (extension.empty() || extension.Contains("*"))
        return prefix + name;
    return prefix + name + "." + extension;
}
