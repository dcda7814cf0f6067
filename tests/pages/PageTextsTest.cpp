#include "pages/PageTexts.h"
#include "tests/pages/PrintWxString.h"

#include <gtest/gtest.h>

TEST(AzimuthText, SixCharactersOneDecimalPointSeparator)
{
    const struct {
        double degrees;
        const char* text;
    } cases[] = {
        {319.70329371574287, " 319.7"},
        {59.67258142998817, "  59.7"},
        {180.0, " 180.0"},
        {0.0, "   0.0"},
        {359.96, " 360.0"},        // rounds up to 360.0, no wrap
        {2.0 - 12.5, " -10.5"},    // magnetic = true - declination, not wrapped
        {3.0 - 12.8, "  -9.8"},
        {1234.56, "1234.6"},       // wider values take more room
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(AzimuthText(c.degrees), c.text);
    }
}

TEST(DistanceTexts, ThousandsAndThreeDecimals)
{
    const struct {
        double km;
        const char* kmText;
        const char* milesText;
    } cases[] = {
        // WGS84 distance of the default points: GeodSolve -i <<< "-33.73 151.25 51.5 -0.45"
        {16999.826567722790, "16,999.827", "10,563.203"},
        // the 6371 km sphere: GeodSolve -i -e 6371000 0 <<< "-33.73 151.25 51.5 -0.45"
        {17004.459636948016, "17,004.460", "10,566.081"},
        {16093.44, "16,093.440", "10,000.000"}, // exactly ten thousand miles
        {0.0, "0.000", "0.000"},
        {-2000.0, "-2,000.000", "-1,242.742"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.km);
        EXPECT_EQ(KilometreText(c.km), c.kmText);
        EXPECT_EQ(MileText(c.km), c.milesText);
    }
}

TEST(PointGroupLabel, NameInBracketsCutTo22Characters)
{
    const struct {
        const wchar_t* base;
        const wchar_t* name;
        const wchar_t* label;
    } cases[] = {
        {L"POINT 1:", L"", L"POINT 1:"},
        {L"POINT 2:", L"London", L"POINT 2: (London)"},
        {L"CIRCLE CENTRE:", L"Sydney Harbour Bridge, Sydney", L"CIRCLE CENTRE: (Sydney Harbour Bridge,)"},
        {L"POINT 1:", L"Tom & Jerry", L"POINT 1: (Tom & Jerry)"},
        // a line break on one line, before the name is cut
        {L"POINT 1:", L"First\nline", L"POINT 1: (First line)"},
        {L"POINT 2:", L"First\r\n\tline", L"POINT 2: (First line)"},
        {L"POINT 2:", L"Harbour\n        Bridge, Sydney NSW", L"POINT 2: (Harbour Bridge, Sydney)"},
        // characters, not bytes: 24 letters outside ASCII
        {L"POINT 1:", L"\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF"
                      L"\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF\u00C4\u00D6\u00DC",
         L"POINT 1: (\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF"
         L"\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF\u00C4)"},
        // a cluster across the cut is left out; an embedding is closed
        // before the bracket, which would else be mirrored with it
        {L"POINT 1:", L"Rue de la Poste, Bezie\u0301s", L"POINT 1: (Rue de la Poste, Bezi)"},
        {L"POINT 1:", L"Flags of Europe: \U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA\U0001F1EE\U0001F1F9",
         L"POINT 1: (Flags of Europe: \U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA)"},
        {L"POINT 2:",
         L"Haifa \u202B\u05D7\u05D9\u05E4\u05D4 \u05D4\u05D9\u05DD \u05D4\u05EA\u05D9\u05DB\u05D5\u05DF \u05D5\u05E2\u05D5\u05D3\u202C",
         L"POINT 2: (Haifa \u202B\u05D7\u05D9\u05E4\u05D4 \u05D4\u05D9\u05DD \u05D4\u05EA\u05D9\u05DB\u05D5\u05DF\u202C)"},
        {L"POINT 2:", L"\u202BHaifa", L"POINT 2: (\u202BHaifa\u202C)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString(c.name).utf8_str().data());
        EXPECT_EQ(PointGroupLabel(c.base, c.name), wxString(c.label));
    }
}
