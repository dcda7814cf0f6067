#include "pages/PageTexts.h"

#include "geodesy/NumberFormat.h"

#include <charconv>

wxString AzimuthText(double degrees)
{
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, degrees,
                                   std::chars_format::fixed, 1).ptr;
    wxString text = wxString::FromAscii(digits, end - digits);
    if (text.length() < 6)
        text.Prepend(wxString(' ', 6 - text.length()));
    return text;
}

wxString KilometreText(double km)
{
    return FormatThousands(km, 3);
}

wxString MileText(double km)
{
    return FormatThousands(km / KmPerMile, 3);
}

wxString PointGroupLabel(const wxString& base, const wxString& name)
{
    if (name.empty())
        return base;
    return base + " (" + name.Left(22) + ")";
}
