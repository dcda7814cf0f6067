// Style lookups of the KML reader: chains of StyleMaps resolve to their last
// style, broken and looping chains to nothing, and the first of two styles
// with one id wins, also when lookups came before the list grew or after it
// was cleared. The styles count in the budget of the load that holds them.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <new>
#include <random>
#include <optional>
#include <set>

#include "mapdata/KMLStyleList.h"
#include "tests/support/Sanitizers.h"

namespace {

KMLStyle Style(const wxString& id, const wxString& styleUrl, const wxColour& line = wxColour(255, 0, 0))
{
    KMLStyle style;
    style.id = id;
    style.styleUrl = styleUrl;
    style.lineColour = line;
    return style;
}

// m0 is green; m1 .. m<links> each stand for the one before.
KMLStyleList Chain(int links)
{
    KMLStyleList styles;
    styles.push_back(Style("m0", "", wxColour(0, 255, 0)));
    for (int i = 1; i <= links; ++i)
        styles.push_back(Style(wxString::Format("m%d", i), wxString::Format("m%d", i - 1)));
    return styles;
}

TEST(KMLStyleList, ChainsResolveToTheirLastStyleOrToNothing)
{
    KMLStyleList styles = Chain(5000);
    styles.push_back(Style("loopA", "loopB"));
    styles.push_back(Style("loopB", "loopA"));
    styles.push_back(Style("self", "self"));
    styles.push_back(Style("intoLoop", "loopA"));
    styles.push_back(Style("broken", "missing"));
    const struct
    {
        const char* id;
        bool found;
    } cases[] = {{"m5000", true}, {"m2500", true}, {"m0", true},     {"loopA", false}, {"self", false},
                 {"intoLoop", false}, {"broken", false}, {"missing", false}, {"m5000", true}};
    for (const auto& c : cases)
    {
        KMLStyle out = Style("unchanged", "");
        EXPECT_EQ(styles.FindStyle(c.id, out), c.found) << c.id;
        if (c.found)
        {
            EXPECT_EQ(out.id, "m0") << c.id;
            EXPECT_EQ(out.lineColour, wxColour(0, 255, 0)) << c.id;
        }
    }
}

TEST(KMLStyleList, TheFirstOfOneIdWinsAlsoAfterTheListGrew)
{
    KMLStyleList styles;
    styles.push_back(Style("s", "", wxColour(0, 0, 255)));
    KMLStyle out;
    EXPECT_FALSE(styles.FindStyle("late", out));
    styles.push_back(Style("s", "", wxColour(0, 255, 0)));
    styles.push_back(Style("late", "s"));
    ASSERT_TRUE(styles.FindStyle("late", out));
    EXPECT_EQ(out.lineColour, wxColour(0, 0, 255));

    // A copy looks up in its own styles.
    KMLStyleList copy = styles;
    styles.clear();
    ASSERT_TRUE(copy.FindStyle("late", out));
    EXPECT_EQ(out.id, "s");
}

// The lookup as a walk of the list: the first style of the id, then the
// first of each id it refers to, until a style refers to none; nothing when
// an id is missing or comes again.
std::optional<KMLStyle> WalkFind(const KMLStyleList& styles, const wxString& start)
{
    std::set<wxString> passed;
    for (wxString id = start; passed.insert(id).second;)
    {
        std::optional<KMLStyle> match;
        for (size_t i = 0; i < styles.size() && !match; ++i)
            if (styles[i].id == id)
                match = styles[i];
        if (!match || match->styleUrl.empty())
            return match;
        id = match->styleUrl;
    }
    return std::nullopt;
}

// Styles of a few ids, each referring to another or to none, appended at
// random between lookups: chains completed, loops closed and ids given a
// second style after lookups found them broken, missing or whole. Each
// lookup answers as the walk of the list does.
TEST(KMLStyleList, LookupsBetweenAppendsAnswerAsAWalkOfTheList)
{
    std::mt19937 random(2026);
    const auto id = [&](unsigned ids) { return wxString::Format("s%u", unsigned(random() % ids)); };
    for (int run = 0; run < 300; ++run)
    {
        SCOPED_TRACE(run);
        KMLStyleList styles;
        const unsigned ids = 2 + run % 12;
        for (int step = 0; step < 40; ++step)
        {
            if (random() % 2)
                styles.push_back(Style(id(ids), random() % 3 ? id(ids + 2) : wxString(),
                                       wxColour(step, run % 256, 0)));
            const wxString wanted = id(ids + 2);
            KMLStyle out;
            const std::optional<KMLStyle> expected = WalkFind(styles, wanted);
            ASSERT_EQ(styles.FindStyle(wanted, out), expected.has_value()) << wanted << " after " << step;
            if (expected)
            {
                EXPECT_EQ(out.id, expected->id);
                EXPECT_EQ(out.lineColour, expected->lineColour);
            }
        }
    }
}

// What the budget gave for the styles, and what it has left.
size_t Left(MemoryBudget& budget)
{
    const size_t left = budget.Take(SIZE_MAX, 0);
    budget.Give(left);
    return left;
}

// The memory the allocator has handed out, blocks it maps on their own
// (an index's large tables) included.
size_t HeapInUse()
{
    const auto heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

// The memory styles, their colours and their index take is counted before
// it is taken, within a quarter above what it is: a style with a styleUrl
// or without, referring to an id known or not yet, its colours the same as
// others' or its own, short texts or long. The budget refuses the style that
// would pass it, the list as it was, and gets all back when the list goes.
// A style of short ids was counted at 80 to 115 bytes, its texts and its
// ids in the index with it.
TEST(KMLStyleList, StylesCountInTheBudgetOfTheirLoadAsTheyHold)
{
    enum Reference { None, Earlier, Later };
    const struct
    {
        const char* name;
        int length; // of the padding of ids
        Reference reference;
        bool ownColours;
    } cases[] = {
        {"short ids, no styleUrl, shared colours", 1, None, false},
        {"short ids, each referring to the one before", 1, Earlier, false},
        {"short ids, each referring to one not yet known, colours of its own", 1, Later, true},
        {"ids of 30 characters, no styleUrl, colours of its own", 30, None, true},
        {"ids of 1000 characters, each referring to one not yet known", 1000, Later, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const size_t limit = size_t(8) << 20;
        MemoryBudget budget(limit);
        {
            const wxString padding(L'x', c.length);
            const size_t heapBefore = HeapInUse();
            KMLStyleList styles;
            styles.CountIn(&budget);
            size_t appended = 0;
            try
            {
                for (int i = 0;; ++i)
                {
                    const wxString url = c.reference == None      ? wxString()
                                         : c.reference == Earlier ? wxString::Format("%d", i - 1) + padding
                                                                  : wxString::Format("%d", i + 1) + padding;
                    const wxColour colour = c.ownColours ? wxColour(i & 0xFF, (i >> 8) & 0xFF, (i >> 16) & 0xFF)
                                                         : wxColour(0, 0, 255);
                    KMLStyle style = Style(wxString::Format("%d", i) + padding, url, colour);
                    style.labelColour = style.polyColour = colour;
                    styles.push_back(style);
                    ++appended;
                    KMLStyle out;
                    if (i % 1000 == 0)
                        styles.FindStyle(style.id, out);
                }
            }
            catch (const std::bad_alloc&)
            {
            }
            EXPECT_EQ(styles.size(), appended) << "the style refused is not appended";
            const size_t heap = HeapInUse() - heapBefore, counted = limit - Left(budget);
            EXPECT_GT(counted, limit / 4 * 3) << "bytes counted: the budget was full";
            // The heap is the whole process's: a block the toolkit's own
            // threads took meanwhile is let pass, up to a page.
            if (!UnderAddressSanitizer)
            {
                EXPECT_LE(heap, counted + 4096) << "bytes on the heap";
                EXPECT_LE(counted, heap + heap / 4) << "bytes on the heap";
            }
        }
        EXPECT_EQ(Left(budget), limit) << "given back";
    }
}

// Cleared, the list forgets its styles and what they counted, and styles
// appended after are found: the index once kept pointing into the styles
// cleared when as many came again.
TEST(KMLStyleList, StylesAppendedAfterAClearAreFoundAlone)
{
    MemoryBudget budget(size_t(1) << 20);
    KMLStyleList styles = Chain(1);
    styles.CountIn(&budget);
    KMLStyle out;
    ASSERT_TRUE(styles.FindStyle("m1", out));
    EXPECT_GT(Left(budget), 0u);
    styles.clear();
    EXPECT_EQ(Left(budget), size_t(1) << 20);
    EXPECT_FALSE(styles.FindStyle("m1", out));
    styles.push_back(Style("m1", "blue"));
    styles.push_back(Style("blue", "", wxColour(0, 0, 255)));
    ASSERT_TRUE(styles.FindStyle("m1", out));
    EXPECT_EQ(out.id, "blue");
    EXPECT_EQ(out.lineColour, wxColour(0, 0, 255));
    EXPECT_FALSE(styles.FindStyle("m0", out));
    EXPECT_LT(Left(budget), size_t(1) << 20);
}

} // namespace
