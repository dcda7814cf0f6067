// The field readers on the cases a map file brings: separators, quotes,
// missing numbers, and numbers under a locale whose decimal separator is a comma.
#include "fileio/FieldReaders.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

namespace {

struct IntCase
{
    const char* text;
    int value;
    const char* rest;
};

TEST(FieldReaders, GetIntTakesTheNumberAndTheCharacterAfterIt)
{
    const IntCase cases[] = {
        {"12,34", 12, "34"},
        {"12,", 12, ""},
        {"12", 12, ""},
        {"  -7 x", -7, "x"},
        {"abc", 0, "bc"}, // no digits: the first character is still dropped
        {"\r-x,1", 0, "-x,1"}, // a line end and a sign before no digit are no number
        {"", 0, ""},
        {"+5,6", 5, "6"},
        {"\t 3\t4", 3, "4"},
        {"99999999999,1", INT_MAX, "1"},
        {"-99999999999,1", INT_MIN, "1"},
        {"-2147483648,1", INT_MIN, "1"},
        {"1.5,2", 1, "5,2"},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.text);
        wxString src = c.text;
        EXPECT_EQ(GetInt(src), c.value);
        EXPECT_EQ(src, c.rest);
    }
}

struct DoubleCase
{
    const char* text;
    bool drop;
    double value;
    const char* rest;
};

TEST(FieldReaders, GetDoubleReadsThePointWhateverTheLocale)
{
    const DoubleCase cases[] = {
        {"1.5e3, 2", true, 1500, " 2"},
        {"1.5e3, 2", false, 1500, ", 2"},
        {"151.25,", true, 151.25, ""},
        {"151.25,", false, 151.25, ""},
        {"-1450.7 x", true, -1450.7, "x"},
        {"-33.73,151.25", true, -33.73, "151.25"},
        {"  .5,1", true, 0.5, "1"},
        {"5.,1", true, 5, "1"},
        {"1e,2", false, 1, "e,2"}, // an exponent needs digits
        {"", true, 0, ""},
        {"x,1", true, 0, ",1"},
        // Not numbers here: the C library would read them as NaN, infinity or hexadecimal.
        {"nan,1", true, 0, "an,1"},
        {"inf,1", true, 0, "nf,1"},
        {"0x1p3,1", true, 0, "1p3,1"},
        {"1,5", true, 1, "5"},     // the comma separates fields, never decimals
        {"1e999,2", true, DBL_MAX, "2"},
        {"-1e999,2", true, -DBL_MAX, "2"},
        {"1e-999,2", true, 0, "2"},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE(c.text);
        wxString src = c.text;
        EXPECT_EQ(GetDouble(src, c.drop), c.value);
        EXPECT_EQ(src, c.rest);
    }
}

struct TokenCase
{
    const char* text;
    wxChar delim;
    const char* token;
    const char* rest;
};

TEST(FieldReaders, GetTokenHonoursQuotes)
{
    const TokenCase cases[] = {
        {"a,b", ',', "a", "b"},
        {",b", ',', "", "b"},
        {"\"x, y\",z", ',', "x, y", "z"},
        {"\"say \"\"hi\"\"\"", ',', "say \"hi\"", ""},
        {" a ,b", ',', " a ", "b"},
        {"ab\"cd\"ef", '"', "abcd", "ef"},
        {"ab\"c,d\"e,f", ',', "abc,de", "f"},
        {"\"open, to the end", ',', "open, to the end", ""},
        {"", ',', "", ""},
        {"one\ntwo", '\n', "one", "two"},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.text);
        wxString src = c.text;
        EXPECT_EQ(GetToken(src, c.delim), c.token);
        EXPECT_EQ(src, c.rest);
    }
}

TEST(FieldReaders, GetHexByteReadsTwoDigitsOfEitherCase)
{
    const IntCase cases[] = {
        {"ff8000", 255, "8000"},
        {"7", 0, "7"},
        {"FF", 255, ""},
        {" 0a", 10, ""},
        {"", 0, ""},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.text);
        wxString src = c.text;
        EXPECT_EQ(GetHexByte(src), c.value);
        EXPECT_EQ(src, c.rest);
    }
}

TEST(FieldReaders, TrimCharsRemoveOnlyTheGivenCharacters)
{
    wxString s = ", ,Australia";
    TrimLeftChars(s, ",\t ");
    EXPECT_EQ(s, "Australia");
    s = "Australia, ";
    TrimLeftChars(s, ",\t ");
    EXPECT_EQ(s, "Australia, ");
    TrimRightChars(s, ",\t ");
    EXPECT_EQ(s, "Australia");
    s = "name";
    TrimLeftChars(s, "");
    EXPECT_EQ(s, "name");
    s = ",,,";
    TrimRightChars(s, ",");
    EXPECT_EQ(s, "");
}

TEST(FieldReaders, SplitLinesKeepsQuotedLineFeeds)
{
    const wxArrayString two = SplitLines("one\ntwo\n");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], "one");
    EXPECT_EQ(two[1], "two");

    const wxArrayString quoted = SplitLines("\"a\nb\"\nc\n\nd\r\n");
    ASSERT_EQ(quoted.size(), 4u);
    EXPECT_EQ(quoted[0], "a\nb");
    EXPECT_EQ(quoted[2], "");
    EXPECT_EQ(quoted[3], "d\r");
    EXPECT_TRUE(SplitLines("").empty());
}

TEST(FieldReaders, IsNumberWantsTheWholeText)
{
    for (const char* number : {"250", "-1.5e3", " 42 ", ".5"})
        EXPECT_TRUE(IsNumber(number)) << number;
    for (const char* text : {"250m", "", "nan", "inf", "1,5", "Mount 5", "0x10"})
        EXPECT_FALSE(IsNumber(text)) << text;
}

// 100,000 fields on one line, and as many lines, are read to the end. That
// they are read in linear time is measured by bench/fileio/FieldReadersBench.cpp.
TEST(FieldReaders, LongTextsAreReadToTheEnd)
{
    wxString line, lines;
    for (int i = 0; i < 100000; ++i)
        line += "1.25,";
    for (int i = 0; i < 100000; ++i)
        lines += "abc\n";
    TextBuffer text(line);
    double sum = 0;
    while (!text.Empty())
        sum += GetDouble(text, true);
    EXPECT_DOUBLE_EQ(sum, 125000);
    EXPECT_EQ(SplitLines(lines).size(), 100000u);
}

} // namespace
