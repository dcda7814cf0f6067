// Default file names of the save dialogs.
#include "reports/DefaultFileName.h"

#include "mapdata/MapList.h"
#include "views/PlotPanel.h"

#include <gtest/gtest.h>

namespace {

struct NameCase
{
    int page;
    const char* name1;
    const char* name2;
    double distance;
    const char* expected;
};

// The start-up points 33.73 S 151.25 E and 51.5 N 0.45 W.
const NameCase nameCases[] = {
    {0, "", "", 16999.827, "GreatCircle_(33.7300S151.2500E_to_51.5000N0.4500W)"},
    {1, "", "", 2000, "GreatCircle_(2000.000km_from_33.7300S151.2500E)"},
    {2, "", "", 0, "RhumbLine_(33.7300S151.2500E_to_51.5000N0.4500W)"},
    {3, "", "", 2000, "CoverageCircle_(2000.000km_from_33.7300S151.2500E)"},
    {0, "New York/JFK", "", 0, "GreatCircle_(New_York-JFK_to_51.5000N0.4500W)"},
    {2, "Sydney", "London: \"Heathrow\"", 0, "RhumbLine_(Sydney_to_London-_-Heathrow-)"},
    {3, "Zürich", "", 12.5, "CoverageCircle_(12.500km_from_Z_rich)"},
};

TEST(DefaultFileName, NamesEachPageFromPointsOrNames)
{
    for (const NameCase& c : nameCases)
    {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(DefaultFileName(c.page, -33.73, 151.25, 51.5, -0.45, wxString::FromUTF8(c.name1),
                                  wxString::FromUTF8(c.name2), c.distance),
                  c.expected);
    }
}

// A point named with 20 million characters gives the same valid 200
// characters as any long name, without taking its 80 MB wide copies on the way.
TEST(DefaultFileName, AHugeNameGivesAShortValidName)
{
    const wxString huge('z', 20'000'000);
    const wxString expected = "GreatCircle_(" + wxString('z', 200 - 13);
    EXPECT_EQ(DefaultFileName(0, -33.73, 151.25, 51.5, -0.45, huge, huge, 0), expected);
    EXPECT_EQ(DefaultFileName(0, -33.73, 151.25, 51.5, -0.45, wxString('z', 300), "", 0), expected);
}

// Regression: the decimal points of a default name were taken for the start
// of an extension ("4500W)"), so an image was not written and a report went
// out as CSV. The proposal carries the first filter's real extension.
TEST(DefaultFileName, ProposalEndsInTheFirstFiltersExtension)
{
    const wxString base = "GreatCircle_(33.7300S151.2500E_to_51.5000N0.4500W)";
    EXPECT_EQ(ProposedFileName("Plot-", base, PlotPanel::ImageSaveFilter), "Plot-" + base + ".png");
    EXPECT_EQ(ProposedFileName("Path-", base, MapList::MapListSaveFilter), "Path-" + base + ".maplist");
    EXPECT_EQ(ProposedFileName("Report-", base, "PDF Format (*.pdf)|*.pdf|HTML Format (*.htm)|*.htm||"),
              "Report-" + base + ".pdf");
    EXPECT_EQ(ProposedFileName("Report-", base, "All Files|*"), "Report-" + base);
}

} // namespace
