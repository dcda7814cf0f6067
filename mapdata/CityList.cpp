#include "mapdata/CityList.h"

#include "mapdata/FieldReaders.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Base letters of U+00C0..U+00FF and U+0100..U+017F; '.' keeps the character.
const char Latin1Letters[] = "aaaaaaaceeeeiiiidnooooo.ouuuuytsaaaaaaaceeeeiiiidnooooo.ouuuuyty";
const char LatinExtendedALetters[] =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkklllllll"
    "lllnnnnnnnnnoooooooorrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
static_assert(sizeof Latin1Letters == 65 && sizeof LatinExtendedALetters == 129);

// The letter a character sorts by: its lower case without accents.
wchar_t SortLetter(wchar_t c)
{
    if (c >= L'A' && c <= L'Z')
        return c - L'A' + L'a';
    if (c >= 0xC0 && c <= 0xFF && Latin1Letters[c - 0xC0] != '.')
        return Latin1Letters[c - 0xC0];
    if (c >= 0x100 && c <= 0x17F)
        return LatinExtendedALetters[c - 0x100];
    return c;
}

// Lower case of the ASCII letters only: names equal in it keep their order.
wchar_t CaseBlind(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c;
}

bool SameRecord(const CityPoint& a, const CityPoint& b)
{
    return a.lat == b.lat && a.lon == b.lon && a.alt == b.alt && a.city == b.city
           && a.country == b.country;
}

} // namespace

int CompareNames(const wxString& a, const wxString& b)
{
    for (auto fold : {SortLetter, CaseBlind}) {
        const size_t n = std::min(a.length(), b.length());
        for (size_t i = 0; i < n; ++i) {
            const wchar_t x = fold(a[i]), y = fold(b[i]);
            if (x != y)
                return x < y ? -1 : 1;
        }
        if (a.length() != b.length())
            return a.length() < b.length() ? -1 : 1;
    }
    return 0;
}

bool CityNameLess(const CityPoint& a, const CityPoint& b)
{
    return CompareNames(a.city, b.city) < 0;
}

void CityList::AddFromMapList(const MapList& source, bool splitCountry)
{
    for (auto it = source.begin(); it != source.end(); ++it) {
        if (!(it->lat >= -90) || it->name.empty())
            continue;
        CityPoint city;
        city.lat = it->lat;
        city.lon = it->lon;
        city.alt = it->altMode == AltitudeAbsolute ? it->alt : NoAltitude;
        const wxString name = it->name;
        const size_t comma = splitCountry ? name.rfind(',') : wxString::npos;
        city.city = name.Left(comma);
        if (comma != wxString::npos) {
            city.country = name.Mid(comma + 1);
            TrimLeftChars(city.country, ",\t ");
        }
        push_back(city);
        // A circle gives only its centre.
        if (it->kind == CirclePoint)
            while (std::next(it) != source.end() && !(++it)->IsBreak()) {
            }
    }
}

void CityList::SortUnique()
{
    sort(CityNameLess);
    unique(SameRecord);
}
