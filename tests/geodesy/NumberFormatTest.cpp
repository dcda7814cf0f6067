// Expected texts are those of the C library's printf in the C locale
// (e.g. `LC_ALL=C printf '%7.3f' 999.5`), grouped and trimmed by hand; the
// LOCALE run repeats every case under de_DE.UTF-8, whose decimal comma must
// not appear.
#include "geodesy/NumberFormat.h"

#include <gtest/gtest.h>

namespace {
struct FormatCase
{
    double x;
    int decimals;
    const char* text;
};
}

TEST(FormatThousands, GroupsDigitsLeftOfThePoint)
{
    const FormatCase cases[] = {
        {1234567.891, 3, "1,234,567.891"}, // seven integer digits: two commas
        {1234.5, 3, "1,234.500"},          // four: one
        {123.456, 3, "123.456"},           // three: none
        {999.5, 3, "999.500"},
        {1000.0, 0, "1,000"},              // no point: counted from the end
        {1e9, 2, "1,000,000,000.00"},
        {20003.9314, 3, "20,003.931"},
        {0.0, 3, "0.000"},
        {-0.0, 3, "0.000"},
        {-1234.5, 2, "-1,234.50"},         // sign before the first digit
        {-0.0001, 3, "0.000"},             // rounds to zero: no negative zero
        {-123456.0, 0, "-123,456"},
        {12.5, -1, "12"},                  // a negative count counts as 0
    };
    for (const FormatCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << " with " << c.decimals);
        EXPECT_EQ(FormatThousands(c.x, c.decimals), c.text);
    }
}

TEST(FormatShortNumber, TrimsFixedPointAndUsesExponentsAtTheExtremes)
{
    const FormatCase cases[] = {
        {0.0, 3, "0"},
        {120.5, 3, "120.5"},
        {100.0, 3, "100"},
        {-2.25, 3, "-2.25"},
        {0.001, 3, "0.001"},
        {10000000.0, 3, "10000000"},
        {0.0005, 3, "5.000e-04"},
        {-0.0005, 3, "-5.000e-04"},
        {12345678.0, 3, "1.235e+07"},
        {151.25, 6, "151.25"},
        {-33.73, 6, "-33.73"},
        {1e-4, 6, "1.000000e-04"},
    };
    for (const FormatCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << " with " << c.decimals);
        EXPECT_EQ(FormatShortNumber(c.x, c.decimals), c.text);
    }
}

// Without decimals there is no point, and the zeros of a whole number are
// digits: stripping them turned 100 into "1".
TEST(FormatShortNumber, WholeNumberWithoutDecimalsKeepsItsZeros)
{
    EXPECT_EQ(FormatShortNumber(100.0, 0), "100");
    EXPECT_EQ(FormatShortNumber(-2500.0, 0), "-2500");
}

TEST(FormatFixed, PadsOnTheLeftToTheWidth)
{
    // LC_ALL=C printf '[%7.3f]' 12.5 -4 362 1234.5678 0; '[%1.0f]' 2025;
    // '[%3.1f]' -12.25; '[%0.3f]' 7; '[%4.1f]' -0.05001. Where printf writes a
    // negative zero ("-0.000") the text has no sign.
    const struct
    {
        double x;
        int decimals, width;
        const char* text;
    } cases[] = {
        {12.5, 3, 7, " 12.500"},   {-4.0, 3, 7, " -4.000"},    {362.0, 3, 7, "362.000"},
        {-0.0004, 3, 7, "  0.000"}, {1234.5678, 3, 7, "1234.568"}, // wider than the field
        {-0.0, 1, 4, " 0.0"},      {-0.04, 1, 4, " 0.0"},       // no negative zero
        {-0.05001, 1, 4, "-0.1"},
        {0.0, 3, 7, "  0.000"},    {2025.0, 0, 1, "2025"},      {-12.25, 1, 3, "-12.2"},
        {7.0, 3, 0, "7.000"},      {7.0, 3, -5, "7.000"},       // a negative width counts as 0
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << " as %" << c.width << "." << c.decimals << "f");
        EXPECT_EQ(FormatFixed(c.x, c.decimals, c.width), c.text);
    }
}

TEST(LatLonString, GivesMagnitudesWithHemisphereLetters)
{
    struct Case { double lat, lon; const char* text; };
    const Case cases[] = {
        {-33.73, 151.25, "33.7300S151.2500E"},
        {0.0, 0.0, "0.0000N0.0000E"},
        {51.5, -0.45, "51.5000N0.4500W"},
        {-90.0, -180.0, "90.0000S180.0000W"},
        {12.345678, 98.76543, "12.3457N98.7654E"},
        {-0.0000001, -0.00004, "0.0000N0.0000E"},  // rounds to zero: N and E
        {-0.00005001, -0.0001, "0.0001S0.0001W"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LatLonString(c.lat, c.lon), c.text);
    }
}
