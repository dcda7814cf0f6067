// Where a long text is cut into pieces: never inside a cluster, after a blank
// where one is near. The clusters' places are known from how each text is
// built; pango's own breaking is not asked.
#include "pdf/ClusterCuts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Characters (code points) of UTF-8 text.
size_t Characters(const std::string& utf8)
{
    size_t count = 0;
    for (const unsigned char c : utf8)
        count += (c & 0xC0) != 0x80;
    return count;
}

} // namespace

// A cluster ending at the 1,001st character of a text without a blank, so
// that a piece meant to end at 1,000 characters would part its last
// character from the rest: the piece ends before the cluster or after it.
TEST(ClusterCuts, NoClusterIsCutWhereAPieceShouldEnd)
{
    const struct
    {
        const char* what;
        std::string cluster;
    } cases[] = {
        {"a Devanagari conjunct", "\u0915\u094D\u0937"},                         // क्ष
        {"a flag", "\U0001F1EB\U0001F1F7"},                                      // 🇫🇷
        {"a ZWJ family", "\U0001F468\u200D\U0001F469\u200D\U0001F467"},          // 👨‍👩‍👧
        {"a hand with a skin tone", "\U0001F44B\U0001F3FD"},                     // 👋🏽
        {"a letter and two marks", "e\u0301\u0323"},
        {"a Latin letter and a joiner", "x\u200Dx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t length = Characters(c.cluster);
        const size_t start = 1001 - length;
        const std::string text = std::string(start, 'x') + c.cluster + std::string(600, 'x');
        const ClusterCuts cuts(text);
        ASSERT_EQ(cuts.Length(), start + length + 600);
        const size_t cut = cuts.PieceEnd(0, 1000, 100);
        EXPECT_TRUE(cut <= start || cut >= start + length) << cut;
        EXPECT_GT(cut, 800u);
        EXPECT_LE(cut, start + length);
    }
}

TEST(ClusterCuts, PiecesEndAfterABlankNearTheirEnd)
{
    // Words of seven letters and a blank: the blanks are at 7, 15, 23, ...
    std::string text;
    while (text.size() < 3000)
        text += "WAVATAR ";
    const ClusterCuts cuts(text);
    const size_t cut = cuts.PieceEnd(0, 1000, 100);
    EXPECT_EQ(cut, 1000u / 8 * 8); // just after the last blank before 1,000
    EXPECT_EQ(cuts.PieceEnd(cut, cut + 1000, 100), (cut + 1000) / 8 * 8);
    // Far from any blank, the last cluster's edge.
    const std::string word(2000, 'x');
    EXPECT_EQ(ClusterCuts(word + " " + word).PieceEnd(0, 1000, 100), 1000u);
}

TEST(ClusterCuts, ClusterLongerThanAPieceAndTheEndOfTheText)
{
    std::string marks;
    for (int i = 0; i < 1500; ++i)
        marks += "\u0301";
    const ClusterCuts cuts("a" + marks + "b");
    EXPECT_EQ(cuts.PieceEnd(0, 1000, 100), 1501u); // the cluster whole
    EXPECT_EQ(cuts.PieceEnd(1501, 2501, 100), 1502u);
    EXPECT_EQ(ClusterCuts("abc").PieceEnd(0, 1000, 100), 3u);
}
