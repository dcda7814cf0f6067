#include "pages/TypedNumber.h"

#include <cmath>
#include <langinfo.h>
#include <locale.h>
#include <vector>

namespace {

struct Reading
{
    double value;
    size_t decimals;
};

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

bool IsDecimalMark(wxUniChar c)
{
    return c == '.' || c == ',';
}

bool AllDigits(const wxString& text)
{
    for (wxUniChar c : text)
        if (!IsDigit(c))
            return false;
    return true;
}

// The digits of a whole number written plain ("1234") or, with a grouping
// mark other than `decimalMark`, in groups of three after a first group of one
// to three digits that does not start with 0 ("1,234,567"). An empty text
// counts only when `emptyOk`.
bool WholeDigits(const wxString& text, const std::vector<wxUniChar>& groups, wxUniChar decimalMark,
                 bool emptyOk, wxString& digits)
{
    if (AllDigits(text)) {
        digits = text;
        return emptyOk || !text.empty();
    }
    const size_t first = text.find_first_not_of("0123456789");
    const wxUniChar mark = text[first];
    bool groupMark = false;
    for (wxUniChar g : groups)
        groupMark = groupMark || g == mark;
    if (!groupMark || mark == decimalMark || first == 0 || first > 3 || text[0] == '0')
        return false;
    digits = text.Left(first);
    for (size_t at = first; at < text.length(); at += 4) {
        const wxString group = text.Mid(at + 1, 3);
        if (text[at] != mark || group.length() != 3 || !AllDigits(group))
            return false;
        digits += group;
    }
    return true;
}

void Add(const wxString& digits, const wxString& decimals, bool negative, std::vector<Reading>& readings)
{
    // wxString::ToCDouble reads with '.' in every locale.
    double value = 0;
    const wxString plain = (digits.empty() ? wxString("0") : digits) + "." + decimals;
    if (plain.ToCDouble(&value) && std::isfinite(value))
        readings.push_back({negative ? -value : value, decimals.length()});
}

// Every reading of text: as a whole number, and with its last mark as the
// decimal mark. Groups are the marks that may group thousands.
std::vector<Reading> Readings(const wxString& text, const std::vector<wxUniChar>& groups)
{
    std::vector<Reading> readings;
    const bool negative = text.StartsWith("-");
    const wxString body = negative ? text.Mid(1) : text;
    size_t last = wxString::npos;
    for (size_t i = 0; i < body.length(); ++i) {
        const wxUniChar c = body[i];
        if (IsDigit(c))
            continue;
        bool mark = IsDecimalMark(c);
        for (wxUniChar g : groups)
            mark = mark || g == c;
        if (!mark)
            return readings;
        last = i;
    }
    wxString digits;
    if (WholeDigits(body, groups, 0, false, digits))
        Add(digits, "", negative, readings);
    if (last != wxString::npos && IsDecimalMark(body[last])) {
        const wxString decimals = body.Mid(last + 1);
        if (WholeDigits(body.Left(last), groups, body[last], true, digits) &&
            !(digits.empty() && decimals.empty()))
            Add(digits, decimals, negative, readings);
    }
    return readings;
}

std::vector<wxUniChar> GroupingMarks(const NumberMarks& marks, bool pointAlways)
{
    std::vector<wxUniChar> groups;
    if (!marks.thousands)
        return groups;
    groups.push_back(',');
    if (marks.localeGroup != 0 && marks.localeGroup != ',')
        groups.push_back(marks.localeGroup);
    if (pointAlways && marks.localeGroup != '.')
        groups.push_back('.');
    return groups;
}

} // namespace

TypedNumber ReadTypedNumber(const wxString& text, const NumberMarks& marks)
{
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    TypedNumber number;
    if (trimmed.empty())
        return number;
    const std::vector<Reading> readings = Readings(trimmed, GroupingMarks(marks, false));
    if (readings.empty()) {
        number.kind = TypedNumber::Kind::NotANumber;
        return number;
    }
    // The fields show their numbers with one '.' as the decimal mark
    // ("319.703"): such a text means that number in every locale.
    if (readings.size() > 1 && trimmed.find_last_of(".,") == trimmed.rfind('.')) {
        number.kind = TypedNumber::Kind::Number;
        number.value = readings.back().value;
        return number;
    }
    number.value = readings.front().value;
    const bool twoWays = readings.size() > 1 && readings.back().value != number.value;
    number.kind = twoWays ? TypedNumber::Kind::Ambiguous : TypedNumber::Kind::Number;
    if (twoWays)
        number.other = readings.back().value;
    return number;
}

bool CanBecomeTypedNumber(const wxString& text, const NumberMarks& marks, int decimals)
{
    if (text.empty() || text == "-")
        return true;
    const std::vector<wxUniChar> groups = GroupingMarks(marks, true);
    // Three more digits at most complete a group after a grouping mark.
    for (const char* more : {"", "0", "00", "000"})
        for (const Reading& r : Readings(text + more, groups))
            if (r.decimals <= static_cast<size_t>(decimals))
                return true;
    return false;
}

wxUniChar LocaleGroupingMark()
{
    static const wxUniChar mark = [] {
        wxUniChar found = 0;
        if (const locale_t user = newlocale(LC_NUMERIC_MASK, "", locale_t(0))) {
            const wxString group = wxString::FromUTF8(nl_langinfo_l(THOUSEP, user));
            if (group.length() == 1 && !IsDigit(group[0]) && group[0] != '-')
                found = group[0];
            freelocale(user);
        }
        return found;
    }();
    return mark;
}
