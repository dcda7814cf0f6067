// Distances far beyond a trip round the earth typed into the End Point page
// through the display server. The course winds round thousands of times: the
// end longitude shown was 1855 degrees (the ellipsoid took one turn off),
// 198 (the sphere took none) or the largest int, and the Coverage Area page
// was handed a radius of -2,147,483.648 km (thousandths counted in an int).
#include "tests/app/FrameDriver.h"

#include "pages/CoveragePanel.h"
#include "pages/DirectPanel.h"
#include "tests/pages/PrintWxString.h"
#include "tests/support/RealInput.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>

namespace {

const size_t DirectAzimuth = FrameDriver::DirectAzimuth, DirectDistance = FrameDriver::DirectDistance,
             EndLatDeg = FrameDriver::EndLatDeg, CoverageRadius = FrameDriver::CoverageRadius;
const size_t EndLonDeg = EndLatDeg + 3;

// A coordinate as the page shows it: degrees, minutes and seconds fields and
// the hemisphere label.
struct Shown
{
    long degrees = -1, minutes = -1;
    double seconds = -1;
    wxString hemisphere;
    double Value(const char* negative) const
    {
        const double value = degrees + minutes / 60.0 + seconds / 3600;
        return hemisphere == negative ? -value : value;
    }
};

Shown Read(DirectPanel& page, size_t degreesField, wxStaticText* hemisphere)
{
    Shown s;
    EXPECT_TRUE(FrameDriver::Field(&page, degreesField)->GetValue().ToCLong(&s.degrees));
    EXPECT_TRUE(FrameDriver::Field(&page, degreesField + 1)->GetValue().ToCLong(&s.minutes));
    EXPECT_TRUE(FrameDriver::Field(&page, degreesField + 2)->GetValue().ToCDouble(&s.seconds));
    s.hemisphere = hemisphere->GetLabel();
    return s;
}

class HugeDistanceInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestLog::Clear();
        RealInput::Activate(f);
    }

    FrameDriver driver;
    MainFrame& f = driver.frame();
};

} // namespace

TEST_F(HugeDistanceInput, EndPointStaysOnTheMapAndMatchesGeodSolve)
{
    const struct {
        bool ellipsoid;
        const char* typed;
        double km;
        double lat2, lon2; // NAN: doubles hold no position that far round
        double tolerance;  // degrees
    } cases[] = {
        // From the default start, 33 43 48 S 151 15 0 E, due east (shown before:
        // 1855 degrees west on the ellipsoid, 198 east on the sphere):
        // GeodSolve -p 12 <<< "-33.73 151.25 90 100000000000"
        //   29.262208222676101 -55.642805639799008 72.465557353537861 (-E: 3e-10 further)
        // Vincenty's series drifts by 4e-6 degree of longitude over these 2,500 turns.
        {true, "100000000", 1e8, 29.262208222676101, -55.642805639799008, 1e-5},
        // GeodSolve -e 6371000 0 -p 12 <<< "-33.73 151.25 90 100000000000"
        //   -24.531862256018286 -161.872803868864935 66.090482887051849
        // The fields hold seconds to three decimals: 1.4e-7 degree.
        {false, "100000000", 1e8, -24.531862256018286, -161.872803868864935, 1e-6},
        // 10^15 km is 2.5e10 turns: a double's last digit of the angle is
        // some 30 m of the course, so the end shown is a place on the map
        // and nothing more.
        {true, "1000000000000000", 1e15, NAN, NAN, 0},
        {false, "1000000000000000", 1e15, NAN, NAN, 0},
    };
    driver.RealTabClick(PageDirect);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " km on the " << (c.ellipsoid ? "ellipsoid" : "sphere"));
        driver.RealMenu(c.ellipsoid ? MainFrame::ID_WGS84 : MainFrame::ID_SPHERICAL);
        ASSERT_EQ(f.ellipsoid, c.ellipsoid);
        driver.TypeInto(f.directPanel, DirectAzimuth, "90");
        driver.TypeInto(f.directPanel, DirectDistance, c.typed);
        RealInput::Key(WXK_RETURN);
        ASSERT_TRUE(RealInput::WaitFor([&] { return f.distance == c.km && f.forwardAzimuth == 90; }));

        const Shown lat = Read(*f.directPanel, EndLatDeg, f.directPanel->endLatHemisphereLabel);
        const Shown lon = Read(*f.directPanel, EndLonDeg, f.directPanel->endLonHemisphereLabel);
        EXPECT_LE(lat.degrees, 90);
        EXPECT_LE(lon.degrees, 180);
        EXPECT_LT(lat.minutes, 60);
        EXPECT_LT(lon.minutes, 60);
        EXPECT_LT(lon.seconds, 60);
        EXPECT_GE(f.lon2, -180);
        EXPECT_LE(f.lon2, 180);
        EXPECT_GE(f.lat2, -90);
        EXPECT_LE(f.lat2, 90);
        if (!std::isnan(c.lon2)) {
            EXPECT_NEAR(lat.Value("South"), c.lat2, c.tolerance);
            EXPECT_NEAR(lon.Value("West"), c.lon2, c.tolerance);
        }
        EXPECT_FALSE(TestLog::Contains("", wxLOG_Error));
    }

    // The Coverage Area page is given the distance as its radius, rounded to
    // thousandths.
    driver.RealTabClick(PageCoverage);
    EXPECT_EQ(FrameDriver::Field(f.coveragePanel, CoverageRadius)->GetValue(), "1000000000000000");
}
