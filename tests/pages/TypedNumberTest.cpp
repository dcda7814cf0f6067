// How a typed or pasted figure reads: the program's own way of writing
// numbers, the locale's, and the figures that read two ways.
#include "pages/TypedNumber.h"
#include "tests/pages/PrintWxString.h"

#include <gtest/gtest.h>

namespace {

using Kind = TypedNumber::Kind;

const NumberMarks plainField{false, 0};        // degrees, minutes, seconds: below 1000
const NumberMarks distanceField{true, 0};      // C locale
const NumberMarks englishDistance{true, ','};  // en_US groups with ',' as the program does
const NumberMarks germanDistance{true, '.'};   // de_DE groups with '.'

} // namespace

TEST(TypedNumber, ReadsOneWayOrIsRefused)
{
    const struct {
        const char* text;
        NumberMarks marks;
        Kind kind;
        double value, other;
    } cases[] = {
        {"", distanceField, Kind::Empty, 0, 0},
        {"  ", distanceField, Kind::Empty, 0, 0},
        {"12.5", distanceField, Kind::Number, 12.5, 0},
        {"12.5", germanDistance, Kind::Number, 12.5, 0},
        {"45,5", plainField, Kind::Number, 45.5, 0},
        {"45,500", plainField, Kind::Number, 45.5, 0},  // no thousands below 1000
        {"-.5", distanceField, Kind::Number, -0.5, 0},
        {"12.", distanceField, Kind::Number, 12, 0},
        {" 7 ", distanceField, Kind::Number, 7, 0},
        // As the program shows figures, in every locale.
        {"16,999.827", distanceField, Kind::Number, 16999.827, 0},
        {"16,999.827", germanDistance, Kind::Number, 16999.827, 0},
        {"-1,234,567.5", englishDistance, Kind::Number, -1234567.5, 0},
        {"1,234,567", distanceField, Kind::Number, 1234567, 0},
        // As the fields show them: one '.' is the decimal mark, also under de_DE.
        {"2.000", germanDistance, Kind::Number, 2, 0},
        {"319.703", germanDistance, Kind::Number, 319.703, 0},
        // As de_DE writes them.
        {"2.000,5", germanDistance, Kind::Number, 2000.5, 0},
        {"1.234.567", germanDistance, Kind::Number, 1234567, 0},
        {"2.000,5", distanceField, Kind::NotANumber, 0, 0},
        {"1.234.567", englishDistance, Kind::NotANumber, 0, 0},
        // Groups of three after a first group of one to three, not led by 0.
        {"0,125", distanceField, Kind::Number, 0.125, 0},
        {"1,2345", distanceField, Kind::Number, 1.2345, 0},
        {"1234,567.5", distanceField, Kind::NotANumber, 0, 0},
        {"1,23,456", distanceField, Kind::NotANumber, 0, 0},
        {"1,000,5", distanceField, Kind::NotANumber, 0, 0},
        {"1.000.5", germanDistance, Kind::NotANumber, 0, 0},
        // Two readings: neither is taken.
        {"5,000", distanceField, Kind::Ambiguous, 5000, 5},
        {"5,000", germanDistance, Kind::Ambiguous, 5000, 5},
        {"-12,345", englishDistance, Kind::Ambiguous, -12345, -12.345},
        // Not numbers at all.
        {"-", distanceField, Kind::NotANumber, 0, 0},
        {".", distanceField, Kind::NotANumber, 0, 0},
        {"1.2.3", distanceField, Kind::NotANumber, 0, 0},
        {"--1", distanceField, Kind::NotANumber, 0, 0},
        {"1e5", distanceField, Kind::NotANumber, 0, 0},
        {"inf", distanceField, Kind::NotANumber, 0, 0},
        {"nan", distanceField, Kind::NotANumber, 0, 0},
        {"0x10", distanceField, Kind::NotANumber, 0, 0},
        {"1 000", distanceField, Kind::NotANumber, 0, 0},
        {"1\u00a0000", distanceField, Kind::NotANumber, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString::Format("\"%s\" grouped by '%c'", wxString::FromUTF8(c.text),
                                      c.marks.localeGroup ? c.marks.localeGroup : wxUniChar('-')));
        const TypedNumber n = ReadTypedNumber(wxString::FromUTF8(c.text), c.marks);
        EXPECT_EQ(n.kind, c.kind);
        if (n.kind == Kind::Number || n.kind == Kind::Ambiguous) {
            EXPECT_DOUBLE_EQ(n.value, c.value);
        }
        if (n.kind == Kind::Ambiguous) {
            EXPECT_DOUBLE_EQ(n.other, c.other);
        }
    }
}

TEST(TypedNumber, ALocaleGroupingByABlankIsTaken)
{
    // fr_FR groups with a narrow no-break space.
    const TypedNumber n = ReadTypedNumber(wxString::FromUTF8("12\u202f345,5"), {true, 0x202f});
    EXPECT_EQ(n.kind, Kind::Number);
    EXPECT_DOUBLE_EQ(n.value, 12345.5);
}

// Each keystroke of a figure the program or the locale writes is taken, so
// that none is dropped on the way and the figure turns into another.
TEST(TypedNumber, EveryKeyOfAFigureIsTakenOnTheWay)
{
    for (const char* figure : {"5,000.000", "16,999.827", "2.000,5", "1.234.567,25", "-1,234,567.5", "45,5", ".5"}) {
        const wxString text(figure);
        for (size_t n = 1; n <= text.length(); ++n)
            EXPECT_TRUE(CanBecomeTypedNumber(text.Left(n), englishDistance, 6)) << text.Left(n);
    }
}

TEST(TypedNumber, KeysThatCanMakeNoNumberAreRefused)
{
    const struct {
        const char* text;
        NumberMarks marks;
        int decimals;
    } cases[] = {
        {"12.3456", distanceField, 3},  // one decimal too many
        {"12,3456", distanceField, 3},
        {"5,0000", distanceField, 3},   // neither a group of three nor three decimals
        {"1,000,", plainField, 6},      // no thousands below 1000
        {"1,0", plainField, 0},         // a field for whole numbers
        {"1.2.", distanceField, 6},
        {"1x", distanceField, 6},
        {"1-", distanceField, 6},
        {"-,-", distanceField, 6},
        {"1,23,", distanceField, 6},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(CanBecomeTypedNumber(c.text, c.marks, c.decimals)) << c.text;
}
