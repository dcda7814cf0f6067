/*
 * Builds the calculation report for both the HTML and the PDF writer from the same template code,
 * since the two writers share their method names. Each entry point rejects a page outside 0..3,
 * opens its writer, writes the header from CalculationHeader, then WriteTable's rows, ends the
 * table and the document, and returns FinishReport's result. WriteTable writes a row of group
 * cells, one or two rows of column heads and one data row whose TAB-separated fields WriteRow
 * splits into cells. CellLineBreak and SuperscriptTwo are chosen by the writer's type.
 */
#include "reports/MarkupReports.h"

#include "geodesy/NumberFormat.h"
#include "fileio/FileMessages.h"
#include "reports/MarkupText.h"
#include "reports/ReportFinish.h"
#include "reports/ReportHeader.h"

namespace {

const wxString degree(L"\u00B0");

wxString Position(double x) { return FormatFixed(x, 4, 6) + degree; }
wxString Angle(double x) { return FormatFixed(x, 1, 4) + degree; }
// Joins the fields with TABs and drops the last one: {"a", "b"} becomes "a", TAB, "b".
wxString Fields(std::initializer_list<wxString> fields)
{
    wxString row;
    for (const wxString& field : fields)
        row += field + "\t";
    row.RemoveLast();
    return row;
}

template <class Writer>
void GroupCell(Writer& w, const wxString& text, int colspan)
{
    // Group cells span columns in the top row, in the "top" paragraph style.
    w.WriteCell(text, false, "top", colspan, 1);
}

template <class Writer>
void HeadCell(Writer& w, const wxString& text, int colspan, int rowspan)
{
    w.WriteCell(text, true, "mid", colspan, rowspan);
}

template <class Writer>
void TrueMagneticHeads(Writer& w)
{
    w.BeginRow("");
    for (const char* head : {"(True)", "(Magnetic)", "(True)", "(Magnetic)"})
        HeadCell(w, head, 1, 1);
}

template <class Writer>
void WriteTable(Writer& w, const CalculationValues& v)
{
    // Names are free text, so they are escaped before they enter the mark-up.
    const wxString name1 = MarkupText(ReportPointName(v.name1, 1));
    const wxString name2 = MarkupText(ReportPointName(v.name2, 2));
    const wxString br = CellLineBreak(w);
    // The group cells' spans add up to the data row's field count: 9 on pages 0 and 1, 10 on page
    // 2, 4 on page 3; changing one row needs the same change to the others.
    w.BeginRow("");
    switch (v.page)
    {
    case 0:
        GroupCell(w, name1, 2);
        GroupCell(w, name2, 2);
        GroupCell(w, "RESULTS", 5);
        w.BeginRow("");
        // These heads span both head rows, so the True/Magnetic row below holds only the four
        // cells under the two azimuth heads.
        for (const char* head : {"Latitude", "Longitude", "Latitude", "Longitude", "Distance (km)"})
            HeadCell(w, head, 1, 2);
        HeadCell(w, "Forward Azimuth", 2, 1);
        HeadCell(w, "Reverse Azimuth", 2, 1);
        TrueMagneticHeads(w);
        w.WriteRow(Fields({Position(v.lat1), Position(v.lon1), Position(v.lat2), Position(v.lon2),
                           FormatThousands(v.distance, 3), Angle(v.forwardAzimuth), v.forwardMagneticText + degree,
                           Angle(v.reverseAzimuth), v.reverseMagneticText + degree}),
                   "mid");
        break;
    case 1:
        GroupCell(w, name1, 2);
        // Group texts are not escaped, so the ampersand is written here as mark-up.
        GroupCell(w, "DISTANCE &amp; DIRECTION", 3);
        GroupCell(w, "RESULTS", 4);
        w.BeginRow("");
        HeadCell(w, "Latitude", 1, 2);
        HeadCell(w, "Longitude", 1, 2);
        HeadCell(w, "Distance (km)", 1, 2);
        HeadCell(w, "Forward Azimuth", 2, 1);
        HeadCell(w, "Latitude", 1, 2);
        HeadCell(w, "Longitude", 1, 2);
        HeadCell(w, "Reverse Azimuth", 2, 1);
        TrueMagneticHeads(w);
        w.WriteRow(Fields({Position(v.lat1), Position(v.lon1), FormatThousands(v.distance, 3),
                           Angle(v.forwardAzimuth), v.forwardMagneticText + degree, Position(v.lat2),
                           Position(v.lon2), Angle(v.reverseAzimuth), v.reverseMagneticText + degree}),
                   "mid");
        break;
    case 2:
        GroupCell(w, name1, 2);
        GroupCell(w, name2, 2);
        GroupCell(w, "GREAT CIRCLE", 3);
        GroupCell(w, "RHUMB LINE", 3);
        w.BeginRow("");
        for (const wxString& head :
             {wxString("Latitude"), wxString("Longitude"), wxString("Latitude"), wxString("Longitude"),
              wxString("Distance (km)"), "Forward Azimuth" + br + "(True)", "Reverse Azimuth" + br + "(True)",
              wxString("Distance (km)"), "Forward Bearing" + br + "(True)", "Reverse Bearing" + br + "(True)"})
            HeadCell(w, head, 1, 1);
        w.WriteRow(Fields({Position(v.lat1), Position(v.lon1), Position(v.lat2), Position(v.lon2),
                           FormatThousands(v.greatCircleDistance, 3), Angle(v.greatCircleForward),
                           Angle(v.greatCircleReverse), FormatThousands(v.rhumbDistance, 3), Angle(v.rhumbBearing),
                           Angle(v.reverseAzimuth)}),
                   "mid");
        break;
    // Only page 3 reaches here, since both callers reject every other value first.
    default:
        GroupCell(w, name1, 2);
        GroupCell(w, "RADIUS", 1);
        GroupCell(w, "RESULT", 1);
        w.BeginRow("");
        for (const wxString& head : {wxString("Latitude"), wxString("Longitude"), wxString("Distance (km)"),
                                     "Coverage Area (km" + wxString(SuperscriptTwo(w)) + ")"})
            HeadCell(w, head, 1, 1);
        w.WriteRow(Fields({Position(v.lat1), Position(v.lon1), FormatThousands(v.distance, 3), v.areaText}), "mid");
        break;
    }
}

ReportHeader CalculationHeader(const CalculationValues& v)
{
    ReportHeader header;
    header.generator = v.generator;
    header.title = ReportTitle(v.page);
    header.description = v.description;
    // The coverage area is always computed on the sphere.
    header.worldModel = v.ellipsoid && v.page != 3 ? "WGS84 Ellipsoid \n" : "Spherical Earth \n";
    // Page 3's table has no magnetic values.
    header.magneticModel = v.page != 3;
    return header;
}

} // namespace

bool WriteHTMLReport(const wxString& path, const CalculationValues& v)
{
    // Checked before the writer exists, so a bad page creates no file and logs no message.
    if (v.page < 0 || v.page > 3)
        return false;
    HTMLReportFile writer(path);
    if (!writer.file.IsOpened())
    {
        // HTMLReportFile logs nothing on failure, so the message is written here.
        OpenFailedMessage(path);
        return false;
    }
    WriteReportHeader(writer, CalculationHeader(v));
    WriteTable(writer, v);
    // WriteTable begins rows but no table; EndTable ends the table they stand in.
    writer.EndTable();
    writer.BeginParagraph("");
    writer.LineBreak(4);
    writer.EndDocument();
    return FinishReport(writer, path);
}

bool WritePDFReport(const wxString& path, const CalculationValues& v, const wxImage& map)
{
    if (v.page < 0 || v.page > 3)
        return false;
    PDFReportFile writer(path);
    if (writer.fileName.empty() || !writer.document)
    {
        OpenFailedMessage(path);
        return false;
    }
    WriteReportHeader(writer, CalculationHeader(v));
    WriteTable(writer, v);
    writer.EndTable();
    writer.BeginParagraph("");
    writer.LineBreak(2);
    if (v.page == 2)
    {
        // The colours of the two lines on the map.
        writer.BeginParagraph("");
        writer.WriteText("white = Great Circle, green = Rhumb Line", false);
    }
    writer.EndDocument();
    // A picture that is not ok is left out, and the report is still finished.
    if (map.IsOk())
        writer.WriteImage("map", map, 200, 0);
    return FinishReport(writer, path);
}
