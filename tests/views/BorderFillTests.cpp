#include "views/BorderFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr Rgb White{255, 255, 255};
constexpr Rgb Grey{128, 128, 128};

// A small RGB picture drawn from text rows: '#' white border, '.' the base
// colour, 'o' a colour that ORed with grey turns white.
struct Picture
{
    int width, height;
    std::vector<std::uint8_t> rgb;
    Rgb base{10, 100, 40};

    explicit Picture(const std::vector<std::string>& rows)
        : width(static_cast<int>(rows[0].size())), height(static_cast<int>(rows.size())),
          rgb(static_cast<std::size_t>(width) * height * 3)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const char c = rows[y][x];
                Set(x, y, c == '#' ? White : c == 'o' ? Rgb{127, 127, 127} : base);
            }
    }
    void Set(int x, int y, Rgb c)
    {
        std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }
    Rgb At(int x, int y) const
    {
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
    PixelView View()
    {
        PixelView v;
        v.data = rgb.data();
        v.width = width;
        v.height = height;
        v.rowStride = width * 3;
        return v;
    }
    // 'F' where the pixel is base ORed with grey, '#' white, '.' base.
    std::vector<std::string> Marks() const
    {
        const Rgb ored{static_cast<std::uint8_t>(base.r | 0x80), static_cast<std::uint8_t>(base.g | 0x80),
                       static_cast<std::uint8_t>(base.b | 0x80)};
        std::vector<std::string> rows(height, std::string(width, '?'));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Rgb c = At(x, y);
                rows[y][x] = c == White ? '#' : c == base ? '.' : c == ored ? 'F' : '?';
            }
        return rows;
    }
};

} // namespace

TEST(BorderFill, OrsTheInsideOfAnOutlineAndNothingElse)
{
    // A diagonal outline is only 8-connected: a 4-connected fill must not
    // slip through its corners.
    Picture p({
        "..........",
        "...#......",
        "..#.#.....",
        ".#...#....",
        "#.....#...",
        ".#...#....",
        "..#.#.....",
        "...#......",
    });
    EXPECT_EQ(BorderFill(p.View(), wxRect(0, 0, 10, 8), {{3, 4}}, White, Grey, FillMode::Or), 1);
    const std::vector<std::string> expected{
        "..........",
        "...#......",
        "..#F#.....",
        ".#FFF#....",
        "#FFFFF#...",
        ".#FFF#....",
        "..#F#.....",
        "...#......",
    };
    EXPECT_EQ(p.Marks(), expected);
}

TEST(BorderFill, ReplaceModePaintsTheFillColour)
{
    Picture p({"#####", "#...#", "#####"});
    EXPECT_EQ(BorderFill(p.View(), wxRect(0, 0, 5, 3), {{2, 1}}, White, Grey, FillMode::Replace), 1);
    EXPECT_TRUE(p.At(1, 1) == Grey);
    EXPECT_TRUE(p.At(3, 1) == Grey);
    EXPECT_TRUE(p.At(0, 1) == White);
}

TEST(BorderFill, SeedsOnTheBorderOrOutsideTheBoundsFillNothing)
{
    Picture p({"....", ".#..", "...."});
    const std::vector<std::string> untouched = p.Marks();
    const std::vector<wxPoint> seeds{{1, 1}, {-1, 0}, {4, 0}, {0, 3}, {3, 2}};
    EXPECT_EQ(BorderFill(p.View(), wxRect(0, 0, 3, 2), seeds, White, Grey, FillMode::Or), 0);
    EXPECT_EQ(p.Marks(), untouched);
}

TEST(BorderFill, StopsAtTheBoundsLikeAClippingRectangle)
{
    Picture p({"......", "......", "......"});
    EXPECT_EQ(BorderFill(p.View(), wxRect(1, 0, 3, 2), {{2, 1}}, White, Grey, FillMode::Or), 1);
    const std::vector<std::string> expected{".FFF..", ".FFF..", "......"};
    EXPECT_EQ(p.Marks(), expected);
}

TEST(BorderFill, PixelsTurnedWhiteByTheFillDoNotStopIt)
{
    // (127, 127, 127) ORed with 0x80 is white, the border colour.
    Picture p({"#######", "#.ooo.#", "#.o.o.#", "#######"});
    EXPECT_EQ(BorderFill(p.View(), wxRect(0, 0, 7, 4), {{1, 1}}, White, Grey, FillMode::Or), 1);
    const std::vector<std::string> expected{"#######", "#F###F#", "#F#F#F#", "#######"};
    EXPECT_EQ(p.Marks(), expected);
}

TEST(BorderFill, SeedsInAnAreaAlreadyFilledAddNothing)
{
    // Two areas split by a wall; three seeds in the left one, one in the right.
    Picture p({"...#..", "...#..", "...#.."});
    const std::vector<wxPoint> seeds{{0, 0}, {2, 2}, {1, 1}, {5, 0}};
    EXPECT_EQ(BorderFill(p.View(), wxRect(0, 0, 6, 3), seeds, White, Grey, FillMode::Or), 2);
    const std::vector<std::string> expected{"FFF#FF", "FFF#FF", "FFF#FF"};
    EXPECT_EQ(p.Marks(), expected);
}

TEST(BorderFillRuns, OffersEachUnfilledRunOnceAndFillsFromTheChosenColumn)
{
    // An outline cut by the left bound: besides the large part in the middle,
    // two thin parts at the left edge, like a circle's part beyond the date
    // line; each is reached through a run of its own. Outside on the right.
    Picture p({
        "..#.....#.",
        ".#.....#..",
        "#.....#...",
        ".#.#...#..",
        "..#.....#.",
    });
    // The chooser takes runs that start at the edge or reach columns 4..6.
    std::vector<std::string> offered;
    const RunSeed seedOf = [&](int row, int left, int right) -> std::optional<int> {
        offered.push_back(std::to_string(row) + ":" + std::to_string(left) + "-" + std::to_string(right));
        if (left == 0)
            return left;
        if (left <= 6 && right >= 4)
            return std::max(left, 4);
        return std::nullopt;
    };
    EXPECT_EQ(BorderFillRuns(p.View(), wxRect(0, 0, 10, 5), White, Grey, FillMode::Or, seedOf), 3);
    const std::vector<std::string> expected{
        "FF#FFFFF#.",
        "F#FFFFF#..",
        "#FFFFF#...",
        "F#F#FFF#..",
        "FF#FFFFF#.",
    };
    EXPECT_EQ(p.Marks(), expected);
    // Runs already filled are not offered again; runs outside are offered and refused.
    const std::vector<std::string> expectedOffers{"0:0-1", "0:3-7", "0:9-9", "1:8-9",
                                                  "2:7-9", "3:0-0", "3:8-9", "4:9-9"};
    EXPECT_EQ(offered, expectedOffers);
}

TEST(BorderFillRuns, ARefusedOrStrayColumnFillsNothing)
{
    Picture p({"....", "...."});
    const std::vector<std::string> untouched = p.Marks();
    for (const std::optional<int> choice : {std::optional<int>(), std::optional<int>(-1), std::optional<int>(4)}) {
        SCOPED_TRACE(choice ? *choice : 99);
        const RunSeed seedOf = [&](int, int, int) { return choice; };
        EXPECT_EQ(BorderFillRuns(p.View(), wxRect(0, 0, 4, 2), White, Grey, FillMode::Or, seedOf), 0);
        EXPECT_EQ(p.Marks(), untouched);
    }
}
