// A number as the user types or pastes it into a field. '.' and ',' are both
// decimal marks, whatever the locale ("45,5" is 45.5). Where a field takes
// numbers of 1000 and more, digits may also be grouped in threes: by ',' as
// the program writes its figures ("16,999.827"), and by the locale's own
// grouping mark ('.' under de_DE: "2.000,5" is 2000.5). A text with one '.'
// and no ',' is read as the fields show numbers, "2.000" as 2 in every
// locale. Any other text that reads two ways ("5,000": 5 or 5000) is not
// taken as either.
#pragma once

#include <wx/string.h>

struct NumberMarks
{
    bool thousands = false;  // groups of three may stand left of the decimal mark
    wxUniChar localeGroup;   // the locale's grouping mark besides ','; 0 for none
};

struct TypedNumber
{
    enum class Kind { Empty, Number, Ambiguous, NotANumber };
    Kind kind = Kind::Empty;
    double value = 0; // the number; for Ambiguous, its reading without decimals
    double other = 0; // for Ambiguous, its reading with the last mark as decimal mark
};

TypedNumber ReadTypedNumber(const wxString& text, const NumberMarks& marks);

// Whether text, typed so far, can still become a number with at most
// `decimals` decimals by typing on at its end. '.' counts as a grouping mark
// here in every locale, so that no keystroke of "2.000,5" is dropped, which
// would turn it silently into another number.
bool CanBecomeTypedNumber(const wxString& text, const NumberMarks& marks, int decimals);

// The grouping mark of the user's numeric locale (LC_ALL, LC_NUMERIC, LANG),
// whatever the program set for itself: '.' under de_DE, ',' under en_US,
// 0 under C or where the locale has none or one of several characters.
wxUniChar LocaleGroupingMark();
