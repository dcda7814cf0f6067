#include "geodesy/WmmModel.h"
#include "geodesy/WmmCoefficients.h"

#include <gtest/gtest.h>

#include <cmath>

// Reading stops at degree 1: the field is then the tilted dipole of g(1,0),
// g(1,1), h(1,1), whose components on the equator follow from the potential
// V = Re (Re/r)^2 [g10 cos(theta) + (g11 cos(lon) + h11 sin(lon)) sin(theta)]
// by hand: north X = -g10, east Y = g11 sin(lon) - h11 cos(lon),
// down Z = -2 (g11 cos(lon) + h11 sin(lon)), each times (Re/r)^3.
TEST(WmmModel, DegreeOneIsTheTiltedDipole)
{
    // g(1,0), g(1,1), h(1,1) at the epoch 2020.0 (nT), from the table's first two records.
    const double g10 = -29404.5, g11 = -1450.7, h11 = 4652.9;
    WmmModel model;
    ASSERT_EQ(model.Load(WMMCoefficients(), 1), 0);
    for (double longitude : {0.0, 90.0, -45.0, 170.0})
    {
        SCOPED_TRACE(longitude);
        const double lon = longitude * M_PI / 180;
        const double x = -g10;
        const double y = g11 * std::sin(lon) - h11 * std::cos(lon);
        const double z = -2 * (g11 * std::cos(lon) + h11 * std::sin(lon));
        const WmmModel::Field field = model.Evaluate(0, 0, longitude, 2020.0);
        EXPECT_NEAR(field.declination, std::atan2(y, x) * 180 / M_PI, 1e-9);
        EXPECT_NEAR(field.inclination, std::atan2(z, std::hypot(x, y)) * 180 / M_PI, 1e-9);
    }
}

TEST(WmmModel, CountsRecordsThatCannotBeStored)
{
    struct Case { const char* record; int corrupt; };
    const Case cases[] = {
        {"  1  0  -29404.5       0.0        6.7        0.0", 0},
        {"  1  2   -1450.7    4652.9        7.7      -25.1", 1}, // order above degree
        {"  1 -1   -1450.7    4652.9        7.7      -25.1", 1}, // negative order
        {"  1  1       inf    4652.9        7.7      -25.1", 1},
        {"  1  1   -1450.7    4652.9        7.7        nan", 1},
        {"  1  1   -1450,7    4652,9        7,7      -25,1", 1}, // decimal commas
        {"  1  1   -1450.7    4652.9        7.7", 1},           // too short
        {"  1  x   -1450.7    4652.9        7.7      -25.1", 1},
        {"", 1},
        {" 13  0       1.0       0.0        0.0        0.0", 0}, // beyond degree 12: the end
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.record);
        WmmModel model;
        EXPECT_EQ(model.Load({"    2020.0            WMM-2020        12/10/2019", c.record,
                              std::string(48, '9')},
                             12),
                  c.corrupt);
        EXPECT_EQ(model.Epoch(), 2020.0);
        EXPECT_EQ(model.Name(), "WMM-2020");
    }
}

TEST(WmmModel, HeaderThatCannotBeReadIsCorrupt)
{
    WmmModel model;
    EXPECT_EQ(model.Load({"WMM-2020 2020.0", std::string(48, '9')}, 12), 1);
    EXPECT_EQ(model.Load({}, 12), 1);
}
