#include "mapdata/CityList.h"

#include "mapdata/FieldReaders.h"
#include "mapdata/Utf8Text.h"

#include <algorithm>
#include <array>
#include <cstdint>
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

// Exchanges the contents of two records without copying their texts.
void SwapRecords(CityPoint& a, CityPoint& b)
{
    std::swap(a.lat, b.lat);
    std::swap(a.lon, b.lon);
    std::swap(a.alt, b.alt);
    a.city.swap(b.city);
    a.country.swap(b.country);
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
// CompareNames (sort letters, then case-blind letters), packed eight to a
// word with the first letter highest, so words compare as the bytes would:
// bytes that differ decide as the letters would. A letter beyond a byte,
// and all after it, become 255 and a name's end 0, so a key that ties
// leaves the decision to the names themselves, unless both names are whole
// in their keys.
class NameKey
{
public:
    explicit NameKey(const wxString& name)
    {
        const size_t length = name.length();
        const wchar_t* const text = name.wc_str();
        bool whole = length <= Letters;
        for (size_t i = 0; i < Letters && i < length; ++i)
            whole = whole && text[i] < 255;
        length_ = whole ? static_cast<unsigned char>(length) : NotWhole;
        Fill<SortLetter>(text, length, sortLetters_);
        Fill<CaseBlind>(text, length, caseBlind_);
    }

    // -1, 0 or 1 as CompareNames of the two names; 2 when only the names can tell.
    int Compare(const NameKey& other) const
    {
        if (const int result = CompareWords(sortLetters_, other.sortLetters_))
            return result;
        if (length_ == NotWhole || other.length_ == NotWhole)
            return 2;
        if (length_ != other.length_)
            return length_ < other.length_ ? -1 : 1;
        return CompareWords(caseBlind_, other.caseBlind_);
    }

private:
    static constexpr size_t Letters = 16;
    static constexpr unsigned char NotWhole = 255;
    using Words = std::array<std::uint64_t, Letters / 8>;

    template <wchar_t (*Fold)(wchar_t)>
    static void Fill(const wchar_t* text, size_t length, Words& words)
    {
        std::uint64_t byte = 0;
        for (size_t i = 0; i < Letters; ++i) {
            if (byte != 255)
                byte = i < length ? std::min<wchar_t>(Fold(text[i]), 255) : 0;
            std::uint64_t& word = words[i / 8];
            word = word << 8 | byte;
        }
    }

    static int CompareWords(const Words& a, const Words& b)
    {
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                return a[i] < b[i] ? -1 : 1;
        return 0;
    }

    Words sortLetters_{}, caseBlind_{};
    unsigned char length_; // NotWhole: longer than the key, or a letter beyond a byte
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
    // Each name is decoded once into this buffer and copied straight into
    // its record, which is made in place: wxString has no move, so a moved
    // record would copy its texts again.
    std::wstring name;
    for (auto it = source.begin(); it != source.end(); ++it) {
        if (!(it->lat >= -90) || it->name.empty())
            continue;
        CityPoint& city = emplace_back();
        city.lat = it->lat;
        city.lon = it->lon;
        city.alt = it->altMode == AltitudeAbsolute ? it->alt : NoAltitude;
        const std::string_view bytes = it->name.utf8();
        DecodeUtf8(bytes.data(), bytes.size(), name);
        const size_t comma = splitCountry ? name.rfind(L',') : std::wstring::npos;
        if (comma == std::wstring::npos)
            city.city.assign(name.data(), name.size());
        else {
            city.city.assign(name.data(), comma);
            city.country.assign(name.data() + comma + 1, name.size() - comma - 1);
            TrimLeftChars(city.country, ",\t ");
        }
        // A circle gives only its centre.
        if (it->kind == CirclePoint)
            while (std::next(it) != source.end() && !(++it)->IsBreak()) {
            }
    }
}

void CityList::SortUnique()
{
    // The records are put in order by exchanging their contents, texts
    // swapped rather than copied, so the list keeps its nodes: they lie in
    // memory in the order they were made, which becomes the sorted order,
    // and the walks that follow read them one after the other.
    std::vector<CityPoint*> places;
    places.reserve(size());
    for (CityPoint& record : *this)
        places.push_back(&record);
    std::vector<long> order(places.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<long>(i);
    SortByName(order, [&](long i) -> const wxString& { return places[i]->city; });
    // Place k takes the record first at order[k], wherever it has gone
    // since; the record it held goes there in exchange.
    std::vector<long> where(order.size()), first(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        where[i] = first[i] = static_cast<long>(i);
    for (size_t k = 0; k < order.size(); ++k) {
        const long from = where[order[k]];
        SwapRecords(*places[k], *places[from]);
        where[first[k]] = from;
        first[from] = first[k];
    }
    for (auto it = begin(); it != end();) {
        const auto next = std::next(it);
        if (next != end() && SameRecord(*it, *next))
            erase(next);
        else
            it = next;
    }
}
