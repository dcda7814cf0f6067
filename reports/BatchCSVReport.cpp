/*
 * Writes the batch report as comma-separated values: a UTF-8 byte-order mark, the heading lines,
 * two rows of column heads, then one row per site pair. WalkSitePairs produces the pairs and hands
 * them to the visitor's callbacks, which write into the same writer. FinishReport's result decides
 * whether the call succeeds.
 */
#include "reports/BatchCSVReport.h"

#include "geodesy/NumberFormat.h"
#include "fileio/FilePaths.h"
#include "fileio/TextEscapes.h"
#include "fileio/TextFileWriter.h"
#include "reports/BatchMessages.h"
#include "reports/ReportFinish.h"
#include "reports/SitePairs.h"

namespace {

// The empty field after each name matches the "POINT 1",,,, heads, so each point's block spans
// four columns; the distance has three decimals and the angles one.
wxString PairRow(const SitePair& p)
{
    // 13 columns: an empty one after each site.
    return FormatFixed(p.lat1, 4, 6) + "," + FormatFixed(p.lon1, 4, 6) + "," + CSVTextField(p.name1) + ",," +
           FormatFixed(p.lat2, 4, 6) + "," + FormatFixed(p.lon2, 4, 6) + "," + CSVTextField(p.name2) + ",," +
           FormatFixed(p.distance, 3, 5) + "," + FormatFixed(p.forwardAzimuth, 1, 4) + "," +
           FormatFixed(p.forwardMagnetic, 1, 4) + "," + FormatFixed(p.reverseAzimuth, 1, 4) + "," +
           FormatFixed(p.reverseMagnetic, 1, 4) + "\n";
}

} // namespace

bool WriteBatchCSVReport(const wxString& path, const MapList& sites, bool ellipsoid,
                         const wxString& generator, const wxString& description)
{
    // An empty list returns false before any file is opened.
    if (sites.empty())
        return false;
    TextFileWriter out(path);
    if (!out.IsOpened())
        return false;
    // The byte-order mark goes first, ahead of any text.
    WriteUTF8BOM(out.File());
    out.Write("\"GREAT CIRCLE DISTANCE CALCULATIONS.\"\n");
    out.Write(CSVTextField(generator) + "\n");
    out.Write(CSVTextField(description) + "\n");
    // The input-file line is written only when the list has a file name.
    if (!sites.fileName.empty())
        out.Write("\"Input File:\"," + CSVTextField(NormalisedPath(sites.fileName)) + "\n");
    out.Write(wxString("\"World Model: \",") + (ellipsoid ? "\"WGS84 Ellipsoid\"\n\n" : "\"Spherical Earth\"\n\n"));
    out.Write("\"POINT 1\",,,,\"POINT 2\",,,,\"RESULTS\"\n");
    out.Write("\"Latitude\",\"Longitude\",\"Name\",,\"Latitude\",\"Longitude\",\"Name\",,\"Distance (km)\","
              "\"Forward Azimuth (True)\",\"Forward Azimuth (Magnetic)\",\"Reverse Azimuth (True)\","
              "\"Reverse Azimuth (Magnetic)\"\n");
    SitePairVisitor visitor;
    visitor.pair = [&](const SitePair& p) { out.Write(PairRow(p)); };
    // Every chain end, the last included, adds an empty line.
    visitor.chainEnd = [&](bool) { out.Write("\n"); };
    // Once the writer reports a failure the walk stops early.
    visitor.stop = [&] { return out.Failed(); };
    const int pairs = WalkSitePairs(sites, ellipsoid, visitor);
    out.Write("\n");
    // Whether the file was written whole is left to FinishReport; its false is returned as is.
    if (!FinishReport(out, path))
        return false;
    // A report without pairs is still complete and returns true, after the message.
    if (pairs == 0)
        NoSitePairsMessage(path);
    return true;
}
