// Numbers as text for display, map data files and file names. The decimal
// separator is always "." whatever the user's locale.
#pragma once

#include <wx/string.h>

#include <string_view>

// |x| in fixed point with `decimals` digits after the point, a "," between
// each group of three digits left of the point, and "-" in front when x < 0
// and the text is not all zeros ((-0.0001, 3) gives "0.000").
// E.g. (1234567.5, 3) gives "1,234,567.500". A negative count counts as 0.
wxString FormatThousands(double x, int decimals);

// x as the C locale's printf "%<width>.<decimals>f" writes it: fixed point,
// padded with blanks on the left to at least `width` characters. E.g.
// (12.5, 3, 7) gives " 12.500". A negative number that rounds to zero has no
// sign: (-0.0004, 3, 7) gives "  0.000". Negative counts count as 0.
wxString FormatFixed(double x, int decimals, int width);

// Short text for altitudes and coordinates in map data files: "0" for zero;
// exponent form with `decimals` digits when |x| < 0.001 or |x| > 10000000
// ("5.000e-04"); otherwise fixed point with trailing zeros and a bare point
// removed ("120.5", "100"). A negative count counts as 0.
wxString FormatShortNumber(double x, int decimals);

// Compact position for default file names: |lat| and |lon| with four
// decimals, each followed by its hemisphere letter, e.g. "33.7300S151.2500E";
// a coordinate that rounds to zero is N or E.
wxString LatLonString(double lat, double lon);

// ASCII text (digits, signs, letters) as a wxString. Widened here, not by
// wxString::FromAscii or wxString::Format: those fill a buffer that becomes
// the string in a destructor, so memory running out there ends the program
// (or writes through a null buffer) instead of throwing std::bad_alloc.
wxString AsciiText(std::string_view text);
