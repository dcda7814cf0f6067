#include "mapdata/CityList.h"

#include "mapdata/FieldReaders.h"

#include <algorithm>
#include <array>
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

namespace {

// The first 16 letters of a name, one byte each, at both levels of
// CompareNames (sort letters, then case-blind letters): bytes that differ
// decide as the letters would. A letter beyond a byte, and all after it,
// become 255 and a name's end 0, so a key that ties leaves the decision to
// the names themselves, unless both names are whole in their keys.
class NameKey
{
public:
    explicit NameKey(const wxString& name)
        : length_(name.length()), whole_(length_ <= Letters)
    {
        const wchar_t* const text = name.wc_str();
        for (size_t i = 0; i < Letters && i < length_; ++i)
            whole_ = whole_ && text[i] < 255;
        Fill(text, SortLetter, sortLetters_);
        Fill(text, CaseBlind, caseBlind_);
    }

    // -1, 0 or 1 as CompareNames of the two names; 2 when only the names can tell.
    int Compare(const NameKey& other) const
    {
        if (sortLetters_ != other.sortLetters_)
            return sortLetters_ < other.sortLetters_ ? -1 : 1;
        if (!whole_ || !other.whole_)
            return 2;
        if (length_ != other.length_)
            return length_ < other.length_ ? -1 : 1;
        if (caseBlind_ != other.caseBlind_)
            return caseBlind_ < other.caseBlind_ ? -1 : 1;
        return 0;
    }

private:
    static constexpr size_t Letters = 16;
    using Bytes = std::array<unsigned char, Letters>;

    void Fill(const wchar_t* text, wchar_t (*fold)(wchar_t), Bytes& bytes) const
    {
        unsigned char byte = 0;
        for (size_t i = 0; i < Letters; ++i) {
            if (byte != 255)
                byte = i < length_ ? std::min<wchar_t>(fold(text[i]), 255) : 0;
            bytes[i] = byte;
        }
    }

    size_t length_;
    bool whole_;
    Bytes sortLetters_, caseBlind_;
};

} // namespace

void SortByName(std::vector<long>& order, const std::function<const wxString&(long)>& nameOf)
{
    std::vector<std::pair<NameKey, long>> keyed;
    keyed.reserve(order.size());
    for (const long element : order)
        keyed.emplace_back(NameKey(nameOf(element)), element);
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        const int result = a.first.Compare(b.first);
        return (result == 2 ? CompareNames(nameOf(a.second), nameOf(b.second)) : result) < 0;
    });
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = keyed[i].second;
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
        wxString name = it->name;
        const size_t comma = splitCountry ? name.rfind(',') : wxString::npos;
        if (comma == wxString::npos)
            city.city = std::move(name);
        else {
            city.city = name.Left(comma);
            city.country = name.Mid(comma + 1);
            TrimLeftChars(city.country, ",\t ");
        }
        push_back(std::move(city));
        // A circle gives only its centre.
        if (it->kind == CirclePoint)
            while (std::next(it) != source.end() && !(++it)->IsBreak()) {
            }
    }
}

void CityList::SortUnique()
{
    // Sorted beside the list and put back in order, so the records then lie
    // in memory as in the list and the walks that follow read them fast.
    std::vector<CityPoint> records;
    records.reserve(size());
    for (CityPoint& record : *this)
        records.push_back(std::move(record));
    clear();
    std::vector<long> order(records.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<long>(i);
    SortByName(order, [&](long i) -> const wxString& { return records[i].city; });
    for (const long i : order)
        if (empty() || !SameRecord(back(), records[i]))
            push_back(std::move(records[i]));
}
