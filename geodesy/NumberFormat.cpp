#include "geodesy/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <utility>
#include <string_view>

namespace {

// More decimals than any caller asks for; bounds the text buffer.
constexpr int MaxDecimals = 100;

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

private:
    // Room for the 309 integer digits of the largest double, sign, point,
    // decimals and exponent.
    char buffer_[320 + MaxDecimals + 16];
    std::size_t length_ = 0;
};

// Whether fixed-point digits are all zeros ("0.000"): a negative number that
// rounds to them is shown without its sign, as zero.
bool ShowsZero(std::string_view digits)
{
    return digits.find_first_not_of("-0.") == std::string_view::npos;
}

} // namespace

wxString FormatThousands(double x, int decimals)
{
    const NumberText number(std::fabs(x), std::chars_format::fixed, decimals);
    const std::string_view digits = number.View();
    const std::size_t point = std::min(digits.rfind('.'), digits.size());

    // Sign, digits with a comma before each group of three left of the point.
    char grouped[sizeof(NumberText) + sizeof(NumberText) / 3 + 1];
    std::size_t length = 0;
    if (x < 0.0 && !ShowsZero(digits))
        grouped[length++] = '-';
    for (std::size_t i = 0; i < digits.size(); ++i)
    {
        if (i != 0 && i < point && (point - i) % 3 == 0)
            grouped[length++] = ',';
        grouped[length++] = digits[i];
    }
    return AsciiText({grouped, length});
}

wxString FormatFixed(double x, int decimals, int width)
{
    // The text lives as long as the view into it.
    const NumberText number(x, std::chars_format::fixed, decimals);
    std::string_view digits = number.View();
    if (ShowsZero(digits) && digits.front() == '-')
        digits.remove_prefix(1);
    const std::size_t wanted = static_cast<std::size_t>(std::max(width, 0));
    wxString text(' ', wanted > digits.size() ? wanted - digits.size() : 0);
    text += AsciiText(digits);
    return text;
}

wxString FormatShortNumber(double x, int decimals)
{
    if (x == 0.0)
        return "0";
    const double magnitude = std::fabs(x);
    if (magnitude < 0.001 || magnitude > 10000000.0)
        return AsciiText(NumberText(x, std::chars_format::scientific, decimals).View());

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
    return AsciiText(text);
}

wxString AsciiText(std::string_view text)
{
    wxString out;
    out.reserve(text.size());
    wchar_t wide[64];
    while (!text.empty()) {
        const std::size_t length = std::min(text.size(), std::size(wide));
        std::copy_n(text.begin(), length, wide);
        out.append(wide, length);
        text.remove_prefix(length);
    }
    return out;
}

wxString LatLonString(double lat, double lon)
{
    // "%6.4f": a finite value always fills the field of 6 by itself.
    const NumberText latitude(std::fabs(lat), std::chars_format::fixed, 4);
    const NumberText longitude(std::fabs(lon), std::chars_format::fixed, 4);
    char text[2 * sizeof(NumberText)];
    std::size_t length = 0;
    const bool south = lat < 0.0 && !ShowsZero(latitude.View());
    const bool west = lon < 0.0 && !ShowsZero(longitude.View());
    for (const auto& [number, letter] : {std::pair{latitude.View(), south ? 'S' : 'N'},
                                         std::pair{longitude.View(), west ? 'W' : 'E'}})
    {
        length = static_cast<std::size_t>(std::copy(number.begin(), number.end(), text + length) - text);
        text[length++] = letter;
    }
    return AsciiText({text, length});
}
