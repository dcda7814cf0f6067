/*
 * Writes the batch report as an HTML page or a PDF document through two writers that share the
 * header builder, the column heads and the row text. WriteHeads is a template, so both writers get
 * the same three head rows. Each pair comes from WalkSitePairs as one tab-separated row of eleven
 * cells. The HTML version also adds a spacer row between chains and stops the walk on a write
 * failure. Both close the table, add four line breaks, end the document and leave success to
 * FinishReport.
 */
#include "reports/BatchMarkupReports.h"

#include "geodesy/NumberFormat.h"
#include "fileio/FileMessages.h"
#include "fileio/FilePaths.h"
#include "reports/BatchMessages.h"
#include "reports/CalculationValues.h"
#include "reports/MarkupText.h"
#include "reports/ReportFinish.h"
#include "reports/ReportHeader.h"
#include "reports/SitePairs.h"

namespace {

// Cells per pair row; the HTML spacer row spans all of them.
constexpr int batchColumns = 11;

ReportHeader BatchHeader(const MapList& sites, bool ellipsoid, const wxString& generator,
                         const wxString& description)
{
    ReportHeader header;
    header.generator = generator;
    // Page 0's title is used for the batch report.
    header.title = ReportTitle(0);
    header.description = description;
    if (!sites.fileName.empty())
        header.inputFile = MarkupText(NormalisedPath(sites.fileName));
    header.worldModel = ellipsoid ? "WGS84 Ellipsoid" : "Spherical Earth";
    return header;
}

// Any writer with BeginRow and WriteCell works. Each head row fills eleven columns: 3 + 3 + 5 in
// the first; in the second, seven cells spanning two rows plus two cells two columns wide (7 + 4);
// the third fills the four columns under the azimuth heads.
template <class Writer>
void WriteHeads(Writer& w)
{
    w.BeginRow("");
    w.WriteCell("POINT 1", false, "top", 3, 1);
    w.WriteCell("POINT 2", false, "top", 3, 1);
    w.WriteCell("RESULTS", false, "top", 5, 1);
    w.BeginRow("");
    for (const char* head : {"Latitude", "Longitude", "Name", "Latitude", "Longitude", "Name", "Distance (km)"})
        w.WriteCell(head, true, "mid", 1, 2);
    w.WriteCell("Forward Azimuth", true, "mid", 2, 1);
    w.WriteCell("Reverse Azimuth", true, "mid", 2, 1);
    w.BeginRow("");
    for (const char* head : {"(True)", "(Magnetic)", "(True)", "(Magnetic)"})
        w.WriteCell(head, true, "mid", 1, 1);
}

// 11 cells, names and distance in bold, no degree signs.
wxString PairRow(const SitePair& p)
{
    // Names pass through MarkupText before being wrapped in <B>. The distance is grouped in
    // thousands with three decimals rather than padded to a width.
    const auto bold = [](const wxString& text) { return "<B>" + text + "</B>"; };
    return FormatFixed(p.lat1, 4, 6) + "\t" + FormatFixed(p.lon1, 4, 6) + "\t" + bold(MarkupText(p.name1)) + "\t" +
           FormatFixed(p.lat2, 4, 6) + "\t" + FormatFixed(p.lon2, 4, 6) + "\t" + bold(MarkupText(p.name2)) + "\t" +
           bold(FormatThousands(p.distance, 3)) + "\t" + FormatFixed(p.forwardAzimuth, 1, 4) + "\t" +
           FormatFixed(p.forwardMagnetic, 1, 4) + "\t" + FormatFixed(p.reverseAzimuth, 1, 4) + "\t" +
           FormatFixed(p.reverseMagnetic, 1, 4);
}

} // namespace

bool WriteBatchHTMLReport(const wxString& path, const MapList& sites, bool ellipsoid,
                          const wxString& generator, const wxString& description)
{
    // An empty list returns false with no message and no file.
    if (sites.empty())
        return false;
    HTMLReportFile writer(path);
    if (!writer.file.IsOpened())
    {
        OpenFailedMessage(path);
        return false;
    }
    WriteReportHeader(writer, BatchHeader(sites, ellipsoid, generator, description));
    WriteHeads(writer);
    SitePairVisitor visitor;
    visitor.pair = [&](const SitePair& p) { writer.WriteRow(PairRow(p), "mid"); };
    // Between chains a row with one blank cell across all eleven columns separates them; after the
    // last chain it is skipped, so the table does not end with an empty row.
    visitor.chainEnd = [&](bool last) {
        if (last)
            return;
        writer.BeginRow("");
        writer.WriteCell(" ", false, "", batchColumns, 1);
    };
    // A write failure ends the walk early.
    visitor.stop = [&] { return writer.file.Failed(); };
    const int pairs = WalkSitePairs(sites, ellipsoid, visitor);
    writer.EndTable();
    writer.BeginParagraph("");
    writer.LineBreak(4);
    writer.EndDocument();
    // FinishReport decides success; the empty-pairs message follows only a finished file.
    if (!FinishReport(writer, path))
        return false;
    if (pairs == 0)
        NoSitePairsMessage(path);
    return true;
}

bool WriteBatchPDFReport(const wxString& path, const MapList& sites, bool ellipsoid,
                         const wxString& generator, const wxString& description)
{
    if (sites.empty())
        return false;
    PDFReportFile writer(path);
    // The file counts as started only with a name and a document.
    if (writer.fileName.empty() || !writer.document)
    {
        OpenFailedMessage(path);
        return false;
    }
    WriteReportHeader(writer, BatchHeader(sites, ellipsoid, generator, description));
    WriteHeads(writer);
    SitePairVisitor visitor;
    // A break only restarts the chain: the PDF table runs on.
    visitor.pair = [&](const SitePair& p) { writer.WriteRow(PairRow(p), "mid"); };
    const int pairs = WalkSitePairs(sites, ellipsoid, visitor);
    writer.EndTable();
    writer.BeginParagraph("");
    // The line breaks are written as markup here, four of them like the HTML version's
    // LineBreak(4).
    for (int i = 0; i < 4; ++i)
        writer.Write("<br />");
    writer.EndDocument();
    if (!FinishReport(writer, path))
        return false;
    if (pairs == 0)
        NoSitePairsMessage(path);
    return true;
}
