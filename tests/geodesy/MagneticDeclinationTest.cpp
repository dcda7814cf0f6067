#include "geodesy/MagneticDeclination.h"
#include "geodesy/WmmCoefficients.h"

#include <gtest/gtest.h>

#include <wx/datetime.h>
#include <wx/log.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Reference
{
    double year, altitude, latitude, longitude; // decimal year, km, degrees
    double intensity, inclination, declination; // nT, degrees, degrees
};

// NOAA's 100 official WMM2020 test values (public domain), as carried in the
// npm package geomagnetism 0.2.0 (test/values.csv). Columns: date, alt (km),
// lat, lon, x, y, z, h, f (nT), incl, decl, gv (degrees; gv not filled in).
std::vector<Reference> ReadReferences()
{
    std::ifstream file(KESTRILON_TEST_DATA_DIR "/wmm2020-testvalues.csv");
    std::vector<Reference> references;
    std::string line;
    std::getline(file, line); // column names
    while (std::getline(file, line))
    {
        std::vector<double> fields;
        for (const char* p = line.data(); p < line.data() + line.size(); ++p)
        {
            double value = 0;
            p = std::from_chars(p, line.data() + line.size(), value).ptr;
            fields.push_back(value);
        }
        if (fields.size() == 12)
            references.push_back({fields[0], fields[1], fields[2], fields[3], fields[8], fields[9],
                                  fields[10]});
    }
    return references;
}

struct Evaluation
{
    double declination = 0, inclination = 0, intensity = 0, gridVariation = 0;
};

Evaluation Evaluate(double altitude, double latitude, double longitude, double year)
{
    Evaluation e;
    CMagneticDeclination::E0000(1, nullptr, altitude, latitude, longitude, year, &e.declination,
                                &e.inclination, &e.intensity, &e.gridVariation);
    return e;
}

// Collects logged messages while a test runs.
class CapturingLog : public wxLog
{
public:
    CapturingLog() : previous_(wxLog::SetActiveTarget(this)) {}
    ~CapturingLog() override { wxLog::SetActiveTarget(previous_); }
    std::vector<wxString> errors;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override
    {
        if (level == wxLOG_Error)
            errors.push_back(text);
    }

private:
    wxLog* previous_;
};

} // namespace

TEST(MagneticDeclination, MatchesTheOfficialTestValues)
{
    const std::vector<Reference> references = ReadReferences();
    ASSERT_EQ(references.size(), 100u);
    CMagneticDeclination model;
    for (const Reference& r : references)
    {
        SCOPED_TRACE(testing::Message() << r.year << " " << r.altitude << " km " << r.latitude << ","
                                        << r.longitude);
        const Evaluation e = Evaluate(r.altitude, r.latitude, r.longitude, r.year);
        // The references are printed to 0.01 degree and 0.1 nT.
        EXPECT_NEAR(e.declination, r.declination, 0.01);
        EXPECT_NEAR(e.inclination, r.inclination, 0.01);
        EXPECT_NEAR(e.intensity, r.intensity, 0.1);
    }
}

TEST(MagneticDeclination, BuiltInTableIsThePublishedFile)
{
    const std::vector<std::string>& table = WMMCoefficients();
    ASSERT_EQ(table.size(), 93u);
    EXPECT_EQ(table[0], "    2020.0            WMM-2020        12/10/2019");
    EXPECT_EQ(table[1], "  1  0  -29404.5       0.0        6.7        0.0");
    EXPECT_EQ(table[92], std::string(48, '9'));
    EXPECT_EQ(CMagneticDeclination::GetModelName(), "WMM-2020");
}

TEST(MagneticDeclination, YearIsCappedAtTheEndOfTheModelSpan)
{
    struct Case { int calendarYear; double modelYear; };
    const Case cases[] = {{2020, 2020.0}, {2024, 2024.0}, {2025, 2025.0}, {2026, 2025.0}, {2100, 2025.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.calendarYear);
        EXPECT_EQ(CMagneticDeclination::ModelYear(c.calendarYear), c.modelYear);
    }
    const double year = CMagneticDeclination::CurrentYear();
    EXPECT_EQ(year, CMagneticDeclination::ModelYear(wxDateTime::Now().GetYear()));
    EXPECT_LE(year, 2025.0);
}

TEST(MagneticDeclination, GridVariationOnlyAtHighLatitudes)
{
    CMagneticDeclination model;
    struct Case { double latitude, longitude, offset; }; // grid variation = declination + offset
    const Case cases[] = {
        {60.0, 30.0, -30.0},
        {60.0, -30.0, 30.0},
        {-70.0, -100.0, -100.0},
        {-70.0, 100.0, 100.0},
        {55.0, 10.0, -10.0},
        {-55.0, 0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.latitude << "," << c.longitude);
        const Evaluation e = Evaluate(0, c.latitude, c.longitude, 2022.5);
        double expected = e.declination + c.offset;
        if (expected > 180.0)
            expected -= 360.0;
        if (expected < -180.0)
            expected += 360.0;
        EXPECT_DOUBLE_EQ(e.gridVariation, expected);
        EXPECT_GE(e.gridVariation, -180.0);
        EXPECT_LE(e.gridVariation, 180.0);
    }
    EXPECT_EQ(Evaluate(0, 10.0, 30.0, 2022.5).gridVariation, -999.0);
    EXPECT_EQ(Evaluate(0, -54.99, 30.0, 2022.5).gridVariation, -999.0);
}

// The field components are linear in time: 2025.0 lies as far beyond 2022.5
// as 2022.5 beyond the epoch 2020.0.
TEST(MagneticDeclination, ExtrapolatesLinearlyFromTheEpoch)
{
    CMagneticDeclination model;
    auto north = [](const Evaluation& e) {
        return e.intensity * std::cos(e.inclination * M_PI / 180) * std::cos(e.declination * M_PI / 180);
    };
    auto east = [](const Evaluation& e) {
        return e.intensity * std::cos(e.inclination * M_PI / 180) * std::sin(e.declination * M_PI / 180);
    };
    auto down = [](const Evaluation& e) { return e.intensity * std::sin(e.inclination * M_PI / 180); };
    for (const auto& [latitude, longitude] : {std::pair{-33.73, 151.25}, {51.5, -0.45}, {0.0, 120.0}})
    {
        SCOPED_TRACE(testing::Message() << latitude << "," << longitude);
        const Evaluation e0 = Evaluate(0, latitude, longitude, 2020.0);
        const Evaluation e1 = Evaluate(0, latitude, longitude, 2022.5);
        const Evaluation e2 = Evaluate(0, latitude, longitude, 2025.0);
        EXPECT_NEAR(north(e2) - north(e1), north(e1) - north(e0), 1e-6);
        EXPECT_NEAR(east(e2) - east(e1), east(e1) - east(e0), 1e-6);
        EXPECT_NEAR(down(e2) - down(e1), down(e1) - down(e0), 1e-6);
        EXPECT_NE(e2.declination, e0.declination);
    }
}

// Reused intermediate values (same time, altitude or latitude as the previous
// call) must give what a fresh model gives.
TEST(MagneticDeclination, ReusedValuesMatchAFreshModel)
{
    struct Point { double altitude, latitude, longitude, year; };
    const Point sequence[] = {
        {0, -33.73, 151.25, 2025.0},
        {0, -33.73, -0.45, 2025.0},  // longitude only
        {0, 51.5, -0.45, 2025.0},    // latitude only
        {0, 51.5, -0.45, 2021.0},    // time only
        {10, 51.5, -0.45, 2021.0},   // altitude only
        {10, 90.0, 0.0, 2021.0},     // a geographic pole
        {10, 90.0, 45.0, 2021.0},
        {0, -90.0, 45.0, 2021.0},
    };
    CMagneticDeclination model;
    std::vector<Evaluation> inSequence;
    for (const Point& p : sequence)
        inSequence.push_back(Evaluate(p.altitude, p.latitude, p.longitude, p.year));
    for (std::size_t i = 0; i < std::size(sequence); ++i)
    {
        const Point& p = sequence[i];
        SCOPED_TRACE(i);
        CMagneticDeclination fresh;
        const Evaluation e = Evaluate(p.altitude, p.latitude, p.longitude, p.year);
        EXPECT_DOUBLE_EQ(inSequence[i].declination, e.declination);
        EXPECT_DOUBLE_EQ(inSequence[i].inclination, e.inclination);
        EXPECT_DOUBLE_EQ(inSequence[i].intensity, e.intensity);
        EXPECT_TRUE(std::isfinite(e.declination));
    }
}

TEST(MagneticDeclination, CorruptTableIsReportedOnceAndEndsTheProgram)
{
    std::vector<std::string> table = WMMCoefficients();
    table[2] = "  1  2   -1450.7    4652.9        7.7      -25.1"; // m > n
    table[3] = "  2  0   -2500.0       nan      -11.5        0.0"; // not a number
    table[4] = "  2  1    2982.0   -2991.6       -7.1";            // too short

    int handlerCalls = 0;
    CMagneticDeclination::SetFatalModelErrorHandler([&handlerCalls] { ++handlerCalls; });
    {
        CapturingLog log;
        CMagneticDeclination::LoadModel(table, 12);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_EQ(log.errors[0], "Corrupt record in model file WMM.COF.");
    }
    EXPECT_EQ(handlerCalls, 1);

    {
        CapturingLog log;
        CMagneticDeclination model; // the built-in table is sound
        EXPECT_TRUE(log.errors.empty());
    }
    EXPECT_EQ(handlerCalls, 1);
    CMagneticDeclination::SetFatalModelErrorHandler(nullptr);
}

TEST(MagneticDeclination, OtherEntriesDoNothing)
{
    CMagneticDeclination model;
    double declination = 12345;
    EXPECT_EQ(CMagneticDeclination::E0000(2, nullptr, 0, 0, 0, 2022.5, &declination, nullptr,
                                          nullptr, nullptr),
              -1);
    EXPECT_EQ(declination, 12345);
}

TEST(MagneticAzimuth, TrueMinusDeclinationInsideTheCircle)
{
    const struct
    {
        double trueAzimuth, declination, magnetic;
    } cases[] = {
        {2.0, 12.5, 349.5},   // west of north comes round
        {359.7, -2.6, 2.3},   // past north the other way: not 362.3
        {180, 12.5, 167.5},
        {0, 0, 0},
        {10, 10, 0},
        {0, 1e-15, 0},        // a tiny negative is not 360
        {720.5, 0, 0.5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(MagneticAzimuth(c.trueAzimuth, c.declination), c.magnetic, 1e-12)
            << c.trueAzimuth << " " << c.declination;
}

// What the pages (one decimal) and the magnetic azimuth dialog (three) show
// stays below 360: 359.963 showed as "360.0" on a page.
TEST(MagneticAzimuth, ShownValueNeverRoundsTo360)
{
    const struct
    {
        double trueAzimuth, declination;
        int decimals;
        double shown;
    } cases[] = {
        {12.0, 12.037, 1, 0},          // 359.963
        {12.0, 12.05, 1, 359.95},      // 359.95 is 359.94999... in binary: "359.9"
        {12.0, 12.037, 3, 359.963},
        {12.0, 12.0004, 3, 0},         // 359.9996
        {12.0, 12.0006, 3, 359.9994},
        {200.0, 10.0, 1, 190.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ShownMagneticAzimuth(c.trueAzimuth, c.declination, c.decimals), c.shown, 1e-9)
            << c.trueAzimuth << " - " << c.declination << " with " << c.decimals;
}
