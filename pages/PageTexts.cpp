/*
 * Formats the numbers the pages show, and builds a point group's caption from its base label and a
 * name.
 */
#include "pages/PageTexts.h"

#include "fileio/TextEscapes.h"
#include "geodesy/NumberFormat.h"

wxString AzimuthText(double degrees)
{
    return FormatFixed(degrees, 1, 6);
}

wxString KilometreText(double km)
{
    return FormatThousands(km, 3);
}

wxString MileText(double km)
{
    // Miles are the kilometres divided by KmPerMile, then grouped with three decimals.
    return FormatThousands(km / KmPerMile, 3);
}

wxString PointGroupLabel(const wxString& base, const wxString& name)
{
    if (name.empty())
        return base;
    return base + " (" + ShownStart(OneLineText(ShownName(name)), 22) + ")";
}
