// The column widths of a report's table laid out across a landscape A4 page
// (257 mm between the margins) for short, long and mixed names.
#include "pdf/PdfMarkup.h"
#include "pdf/PdfPangoContext.h"
#include "pdf/PdfTable.h"
#include "tests/reports/LongNames.h"

#include <gtest/gtest.h>

#include <cairo-pdf.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr double PointsPerMm = 72 / 25.4;
constexpr double PageContentWidth = 257; // mm

// A table in the shape of the batch report's: group and column heads, then
// one row per pair of names with its figures; names in bold, as the report
// writes them.
wxString PairTable(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    const auto cell = [](const wxString& text, const char* spans = "") {
        return wxString("<td") + spans + "><p align=\"center\">" + text + "</p></td>";
    };
    wxString table = "<table border=\"1\" cellpadding=\"2\"><tbody><tr>" +
                     cell("POINT 1", " colspan=\"3\"") + cell("POINT 2", " colspan=\"3\"") +
                     cell("RESULTS", " colspan=\"5\"") + "</tr><tr>";
    for (const char* head : {"Latitude", "Longitude", "Name", "Latitude", "Longitude", "Name", "Distance (km)"})
        table += cell(wxString("<b>") + head + "</b>", " rowspan=\"2\"");
    table += cell("<b>Forward Azimuth</b>", " colspan=\"2\"") + cell("<b>Reverse Azimuth</b>", " colspan=\"2\"");
    table += "</tr><tr>";
    for (const char* head : {"(True)", "(Magnetic)", "(True)", "(Magnetic)"})
        table += cell(wxString("<b>") + head + "</b>");
    table += "</tr>";
    for (const auto& [name1, name2] : pairs) {
        table += "<tr>" + cell("-33.8568") + cell("151.2153") + cell("<b>" + wxString::FromUTF8(name1) + "</b>") +
                 cell("-35.2809") + cell("149.1300") + cell("<b>" + wxString::FromUTF8(name2) + "</b>") +
                 cell("<b>1,372.717</b>");
        for (const char* azimuth : {"35.7", "23.1", "217.6", "204.8"})
            table += cell(azimuth);
        table += "</tr>";
    }
    return table + "</tbody></table>";
}

// The column widths in mm of the table laid out as a report lays it out:
// Liberation Sans 10 pt, lines 4 mm apart.
std::vector<double> ColumnWidths(const wxString& markup)
{
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(nullptr, nullptr, 842, 595);
    cairo_t* cr = cairo_create(surface);
    PangoContext* context = NewPdfPangoContext(cr);
    std::vector<double> widths;
    {
        MarkupNode root;
        wxString error;
        PdfTable table(context, PdfTextStyle(), 4 * PointsPerMm, PointsPerMm);
        const bool built = ParseMarkup(markup, root, error) && table.Build(root.children.at(0), error);
        EXPECT_TRUE(built) << error;
        table.Layout(PageContentWidth * PointsPerMm);
        for (double width : table.ColumnWidths())
            widths.push_back(width / PointsPerMm);
    }
    g_object_unref(context);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return widths;
}

} // namespace

TEST(PdfTable, ColumnWidthsForShortLongAndMixedNames)
{
    // Widths in mm with Liberation Sans (fonts-liberation2). Tables whose
    // longest words fit keep the widths the layout has always given them:
    // every column as wide as its text ("short"), or shared down towards the
    // longest words ("a long name that fits"). Otherwise the columns of the
    // long names share what the others leave, and all other columns keep
    // their longest words whole.
    const struct
    {
        const char* what;
        std::vector<std::pair<std::string, std::string>> pairs;
        std::vector<double> widths;
    } cases[] = {
        {"short", {{"Sydney, Opera House", "Canberra"}, {"London", "Paris"}},
         {17.93, 21.05, 40.20, 17.93, 21.05, 19.49, 27.13, 13.80, 21.64, 13.80, 21.64}},
        {"a long name that fits", {{"Mamungkukumpurangkuntjunya Hill", "Sydney, Opera House"}, {"London", "Paris"}},
         {17.93, 21.05, 60.72, 17.93, 21.05, 25.19, 22.26, 13.80, 21.64, 13.80, 21.64}},
        {"long", {{LongPlaceName, BlanklessName()}, {BlanklessName(), LongPlaceName}},
         {17.93, 21.05, 44.24, 17.93, 21.05, 44.24, 19.69, 13.80, 21.64, 13.80, 21.64}},
        {"mixed", {{LongPlaceName, "London"}, {"London", "Paris"}},
         {17.93, 21.05, 71.55, 17.93, 21.05, 16.93, 19.69, 13.80, 21.64, 13.80, 21.64}},
        {"mixed, 284 characters", {{BlanklessName(), "London"}, {"London", "Paris"}},
         {17.93, 21.05, 71.55, 17.93, 21.05, 16.93, 19.69, 13.80, 21.64, 13.80, 21.64}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> widths = ColumnWidths(PairTable(c.pairs));
        bool same = widths.size() == c.widths.size();
        std::string shown;
        for (size_t column = 0; column < widths.size(); ++column) {
            same = same && std::abs(widths[column] - c.widths.at(column)) <= 0.006;
            shown += wxString::Format(" %.2f", widths[column]).utf8_string();
        }
        EXPECT_TRUE(same) << "widths (mm):" << shown;
        EXPECT_LE(std::accumulate(widths.begin(), widths.end(), 0.0), PageContentWidth + 1e-9);
    }
}
