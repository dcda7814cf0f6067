#include "views/FlatMapGeometry.h"

#include <gtest/gtest.h>

TEST(WrapLongitude, TurnsIntoTheMapHoweverFarOut)
{
    const struct { double in, out; } cases[] = {
        {181, -179}, {-181, 179}, {180, 180}, {-180, -180}, {0, 0}, {359, -1}, {540, 180}, {541, -179},
        {-541, 179}, {1e10, -80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_DOUBLE_EQ(WrapLongitude(c.in), c.out);
    }
}

namespace {

void ExpectPiece(const MapLine& piece, double x1, double y1, double x2, double y2)
{
    EXPECT_DOUBLE_EQ(piece.x1, x1);
    EXPECT_DOUBLE_EQ(piece.y1, y1);
    EXPECT_DOUBLE_EQ(piece.x2, x2);
    EXPECT_DOUBLE_EQ(piece.y2, y2);
}

} // namespace

TEST(SplitAtDateLine, CrossingSegmentsLeaveAtOneEdgeAndReturnAtTheOther)
{
    const struct {
        double lat1, lon1, lat2, lon2;
        MapLine first, second;
    } cases[] = {
        {10, 170, 10, -170, {170, 10, 180, 10}, {-180, 10, -170, 10}},
        {10, -170, 10, 170, {-170, 10, -180, 10}, {180, 10, 170, 10}},
        // Exactly 180 apart counts as crossing; from 10 east to 180 is 170
        // of the 180 degrees, so the crossing lies 17/18 of the way.
        {0, 10, 18, -170, {10, 0, 180, 17}, {-180, 17, -170, 18}},
        // Latitude interpolated linearly in longitude: from 170 east to
        // 180 is 10 of the 20 degrees to -170.
        {0, 170, 20, -170, {170, 0, 180, 10}, {-180, 10, -170, 20}},
        // Longitudes are wrapped once first: 190 is -170, and 20 of the 30
        // degrees lie before the date line.
        {-5, 160, 10, 190, {160, -5, 180, 5}, {-180, 5, -170, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lon1 << " to " << c.lon2);
        const SegmentPieces s = SplitAtDateLine(c.lat1, c.lon1, c.lat2, c.lon2);
        ASSERT_EQ(s.count, 2);
        ExpectPiece(s.piece[0], c.first.x1, c.first.y1, c.first.x2, c.first.y2);
        ExpectPiece(s.piece[1], c.second.x1, c.second.y1, c.second.x2, c.second.y2);
    }
}

TEST(SplitAtDateLine, SegmentsThatStayOnTheMapAreOnePiece)
{
    const struct {
        double lat1, lon1, lat2, lon2;
        MapLine piece;
    } cases[] = {
        {1, 10, 2, 20, {10, 1, 20, 2}},
        {0, -10, 0, 169.9, {-10, 0, 169.9, 0}},
        // An end on the date line is taken on the other end's side: no line
        // across the whole map from 0 to 180.
        {0, 0, 10, 180, {0, 0, 180, 10}},
        {0, -20, 10, 180, {-20, 0, -180, 10}},
        {0, -180, 10, 20, {180, 0, 20, 10}},
        {20, -180, 30, 170, {180, 20, 170, 30}},
        {0, 180, 10, -180, {180, 0, 180, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lon1 << " to " << c.lon2);
        const SegmentPieces s = SplitAtDateLine(c.lat1, c.lon1, c.lat2, c.lon2);
        ASSERT_EQ(s.count, 1);
        ExpectPiece(s.piece[0], c.piece.x1, c.piece.y1, c.piece.x2, c.piece.y2);
    }
}

TEST(FitRectToPicture, ShrinksToThePictureProportions)
{
    const struct { wxRect in; int pw, ph; wxRect out; } cases[] = {
        {{0, 0, 644, 324}, 2048, 1024, {0, 0, 644, 323}}, // nearest(643 / 2 = 321.5) + 1
        {{0, 0, 644, 324}, 640, 320, {0, 0, 644, 323}},
        {{0, 0, 1288, 648}, 2048, 1024, {0, 0, 1288, 645}}, // nearest(643.5) + 1
        {{0, 0, 1000, 400}, 2048, 1024, {0, 0, 799, 400}},  // nearest(399 * 2) + 1
        {{5, 3, 644, 324}, 2048, 1024, {5, 3, 644, 322}},   // nearest(648 / 2) - 3 + 1
        {{0, 0, 640, 320}, 640, 320, {0, 0, 640, 320}},
        {{0, 0, 644, 324}, 0, 0, {0, 0, 644, 324}}, // no picture
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.width << "x" << c.in.height << " for " << c.pw << "x" << c.ph);
        wxRect r = c.in;
        FitRectToPicture(r, c.pw, c.ph);
        EXPECT_EQ(r, c.out);
    }
}

TEST(FitRectToCrop, ShrinksToTheCropWindowsProportions)
{
    const struct { wxRect in, crop, out; } cases[] = {
        {{0, 0, 644, 324}, {704, 351, 644, 324}, {0, 0, 644, 324}}, // its own size: unchanged
        {{0, 0, 644, 324}, {0, 0, 640, 320}, {0, 0, 644, 323}},     // nearest(643 / 640 * 320) + 1
        {{0, 0, 644, 324}, {0, 0, 640, 400}, {0, 0, 518, 324}},     // nearest(323 / 400 * 640) + 1
        {{0, 0, 644, 324}, {0, 0, 0, 0}, {0, 0, 644, 324}},         // no crop window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.crop.width << "x" << c.crop.height);
        wxRect r = c.in;
        FitRectToCrop(r, c.crop);
        EXPECT_EQ(r, c.out);
    }
}

TEST(ZoomWindowAround, CentredOnTheMiddleOfTheWorld)
{
    // cx = nearest(180 * 2047 / 360 = 1023.5) = 1024, cropX = 1024 - 320;
    // cy = nearest(90 * 1023 / 180 = 511.5) = 512, cropY = 1023 - 512 - 160.
    const ZoomWindow z = ZoomWindowAround(2048, 1024, 640, 320, 0, 0);
    EXPECT_EQ(z.crop, wxRect(704, 351, 640, 320));
    EXPECT_NEAR(z.lonMin, 704 * 360.0 / 2047 - 180, 1e-4);  // -56.189
    EXPECT_NEAR(z.lonMax, 1343 * 360.0 / 2047 - 180, 1e-4); // 56.190
    EXPECT_NEAR(z.latMax, 672 * 180.0 / 1023 - 90, 1e-4);   // 28.240
    EXPECT_NEAR(z.latMin, 352 * 180.0 / 1023 - 90, 1e-4);   // -28.065
    EXPECT_NEAR((z.latMax + z.latMin) / 2, 0.088, 1e-3);
    EXPECT_NEAR((z.lonMax + z.lonMin) / 2, 0, 1e-3);
}

TEST(ZoomWindowAround, IsPushedBackInsideThePicture)
{
    const struct { double lat, lon; wxRect crop; double lonMin, lonMax, latMin, latMax; } cases[] = {
        // Top right: cropX 2041 - 320 runs off the right, cropY 1023 - 1017 - 160 off the top.
        {89, 179, {1408, 0, 640, 320}, 1408 * 360.0 / 2047 - 180, 180, 703 * 180.0 / 1023 - 90, 90},
        // The view's bottom latitude is taken one picture row below the crop
        // window's last row, so at the picture's bottom edge it lies past -90.
        {-89, -179, {0, 704, 640, 320}, -180, 639 * 360.0 / 2047 - 180, -1 * 180.0 / 1023 - 90,
         319 * 180.0 / 1023 - 90},
        // Beyond the poles and the date line the picture's edge still holds.
        {120, 400, {1408, 0, 640, 320}, 1408 * 360.0 / 2047 - 180, 180, 703 * 180.0 / 1023 - 90, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat << ", " << c.lon);
        const ZoomWindow z = ZoomWindowAround(2048, 1024, 640, 320, c.lat, c.lon);
        EXPECT_EQ(z.crop, c.crop);
        EXPECT_NEAR(z.lonMin, c.lonMin, 1e-4);
        EXPECT_NEAR(z.lonMax, c.lonMax, 1e-4);
        EXPECT_NEAR(z.latMin, c.latMin, 1e-4);
        EXPECT_NEAR(z.latMax, c.latMax, 1e-4);
    }
}

TEST(GridSpacingFor, LinesAndDotsByWidthAndZoom)
{
    const struct { bool zoomed; int width, line, dot; } cases[] = {
        {false, 500, 10, 2}, {false, 499, 20, 2}, {false, 1000, 10, 2}, {false, 1001, 10, 1},
        {true, 400, 10, 1},  {true, 644, 10, 1},  {false, 644, 10, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << (c.zoomed ? " zoomed" : ""));
        const GridSpacing g = GridSpacingFor(c.zoomed, c.width);
        EXPECT_EQ(g.line, c.line);
        EXPECT_EQ(g.dot, c.dot);
    }
}

TEST(SegmentCounts, ByLengthRadiusAndDifferences)
{
    EXPECT_EQ(RouteSegmentCount(4999.999), 100);
    EXPECT_EQ(RouteSegmentCount(5000), 300);
    EXPECT_EQ(SpokeSegmentCount(4999.999), 40);
    EXPECT_EQ(SpokeSegmentCount(5000), 100);
    const struct { double dLat, dLon; int n; } joins[] = {
        {1.9, -1.9, 5}, {2, 1, 20}, {-9.9, 9.9, 20}, {10, 0, 100}, {0, -10, 100},
    };
    for (const auto& j : joins) {
        SCOPED_TRACE(testing::Message() << j.dLat << ", " << j.dLon);
        EXPECT_EQ(JoinSegmentCount(j.dLat, j.dLon), j.n);
    }
}

TEST(ApplyPoleRule, APointAtAPoleTakesTheOtherLongitude)
{
    const struct { double lat1, lon1, lat2, lon2, outLon1, outLon2; } cases[] = {
        {89.9999995, 10, 20, 30, 30, 30},
        {-90, 10, 20, 30, 30, 30},
        {20, 10, -89.999999, 30, 10, 10},
        {89.99999, 10, 20, 30, 10, 30}, // not close enough to the pole
        {90, 10, -90, 30, 30, 30},      // both: point 1 is looked at first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat1 << ", " << c.lat2);
        double lon1 = c.lon1, lon2 = c.lon2;
        ApplyPoleRule(c.lat1, lon1, c.lat2, lon2);
        EXPECT_DOUBLE_EQ(lon1, c.outLon1);
        EXPECT_DOUBLE_EQ(lon2, c.outLon2);
    }
}
