#include "geodesy/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// More decimals than any caller asks for; bounds the text buffer.
constexpr int MaxDecimals = 100;

// Room for the 309 integer digits of the largest double, sign, point,
// decimals and exponent.
class NumberText
{
public:
    // x as printf's "%.<decimals>f" or "%.<decimals>e" would write it in the
    // C locale, without any field width.
    NumberText(double x, std::chars_format format, int decimals)
    {
        const int precision = std::clamp(decimals, 0, MaxDecimals);
        const auto result = std::to_chars(buffer_, buffer_ + sizeof buffer_, x, format, precision);
        length_ = static_cast<std::size_t>(result.ptr - buffer_);
    }

    std::string_view View() const { return {buffer_, length_}; }
    wxString ToString() const { return wxString::FromAscii(buffer_, length_); }

private:
    char buffer_[320 + MaxDecimals + 16];
    std::size_t length_ = 0;
};

} // namespace

wxString FormatThousands(double x, int decimals)
{
    const NumberText number(std::fabs(x), std::chars_format::fixed, decimals);
    std::string_view digits = number.View();
    std::size_t n = std::min(digits.rfind('.'), digits.size());

    wxString text = number.ToString();
    while (n > 3)
    {
        n -= 3;
        text.insert(n, 1, ',');
    }
    if (x < 0.0 && !text.empty())
        text.insert(0, 1, '-');
    return text;
}

wxString FormatShortNumber(double x, int decimals)
{
    if (x == 0.0)
        return "0";
    const double magnitude = std::fabs(x);
    if (magnitude < 0.001 || magnitude > 10000000.0)
        return NumberText(x, std::chars_format::scientific, decimals).ToString();

    const NumberText number(x, std::chars_format::fixed, decimals);
    std::string_view text = number.View();
    // Without a point (no decimals) the zeros are digits of the whole number.
    if (text.find('.') != std::string_view::npos)
    {
        while (text.back() == '0')
            text.remove_suffix(1);
        if (text.back() == '.')
            text.remove_suffix(1);
    }
    return wxString::FromAscii(text.data(), text.size());
}

wxString LatLonString(double lat, double lon)
{
    // "%6.4f": a finite value always fills the field of 6 by itself.
    return NumberText(std::fabs(lat), std::chars_format::fixed, 4).ToString()
        + (lat < 0.0 ? "S" : "N")
        + NumberText(std::fabs(lon), std::chars_format::fixed, 4).ToString()
        + (lon < 0.0 ? "W" : "E");
}
