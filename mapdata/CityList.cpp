#include "mapdata/CityList.h"

#include "fileio/TextEscapes.h"
#include "fileio/Utf8Text.h"
#include "machine/InParallel.h"
#include "machine/Prefetch.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool SameRecord(const CityPoint& a, const CityPoint& b)
{
    return a.lat == b.lat && a.lon == b.lon && a.alt == b.alt && a.city == b.city
           && a.country == b.country && a.WholeCityBytes() == b.WholeCityBytes()
           && a.WholeCountryBytes() == b.WholeCountryBytes();
}

// Exchanges the contents of two records without copying their texts.
void SwapRecords(CityPoint& a, CityPoint& b)
{
    std::swap(a.lat, b.lat);
    std::swap(a.lon, b.lon);
    std::swap(a.alt, b.alt);
    a.city.swap(b.city);
    a.country.swap(b.country);
    std::swap(a.name, b.name);
    std::swap(a.cityEnd, b.cityEnd);
    std::swap(a.countryFrom, b.countryFrom);
}

// Puts record order[k] at place k, for every k, by exchanging contents:
// the records keep their places in memory, so the walks after a sort read
// them one after the other.
void Reorder(const std::vector<CityPoint*>& places, const std::vector<std::uint32_t>& order)
{
    // where[r]: the place record r is at now; first[p]: the record at place p now.
    std::vector<std::uint32_t> where(order.size()), first(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        where[i] = first[i] = static_cast<std::uint32_t>(i);
    constexpr size_t Ahead = 16; // records asked for ahead of their turn
    for (size_t k = 0; k < order.size(); ++k) {
        if (k + Ahead < order.size()) {
            Prefetch(places[k + Ahead]);
            Prefetch(places[where[order[k + Ahead]]]);
        }
        const std::uint32_t from = where[order[k]];
        if (from == k) // in place already, as in a list that came sorted
            continue;
        SwapRecords(*places[k], *places[from]);
        where[first[k]] = from;
        first[from] = first[k];
    }
}

// Whether a record gives a location: it is named, at a latitude from -90 on.
bool Listed(const MapPoint& record)
{
    return record.lat >= -90 && !record.name.empty();
}

// Whether the record after `record` is passed over, given whether `record`
// was: a circle gives only its centre, so the records after it up to and
// including the next break, its perimeter, are passed over.
bool PassOverNext(const MapPoint& record, bool passedOver)
{
    return passedOver ? !record.IsBreak() : record.kind == CirclePoint && Listed(record);
}

// A part of the source list from `from` on; `passingOver`: `from` lies in
// a circle's perimeter.
struct Slice
{
    MapList::const_iterator from;
    bool passingOver;
};

// Replaces `to` by valid UTF-8 text as the chooser shows it (ShownNameEnds);
// `buffer` holds it on the way.
void AssignShown(wxString& to, std::string_view text, std::wstring& buffer)
{
    if (ExcerptEnd(text, ShownNameLength) == text.size()) {
        DecodeUtf8(text.data(), text.size(), buffer);
    } else {
        const std::string shown = ShownNameEnds(text);
        DecodeUtf8(shown.data(), shown.size(), buffer);
    }
    to.assign(buffer.data(), buffer.size());
}

// Appends one location for each point of the slice up to `to` that gives one.
void AppendLocations(CityList& into, const Slice& slice, MapList::const_iterator to, bool splitCountry)
{
    // The shown part of each name is decoded into this buffer and copied
    // straight into its record, which is made in place: wxString has no
    // move, so a moved record would copy its texts again. The whole name is
    // shared with the point, never copied.
    std::wstring shown;
    bool passingOver = slice.passingOver;
    for (auto it = slice.from; it != to; ++it) {
        PrefetchPagesAhead(&*it);
        if (!passingOver && Listed(*it)) {
            CityPoint& city = into.emplace_back();
            city.lat = it->lat;
            city.lon = it->lon;
            city.alt = it->altMode == AltitudeAbsolute ? it->alt : NoAltitude;
            city.name = it->name;
            const std::string_view bytes = city.name.utf8();
            const size_t comma = splitCountry ? bytes.rfind(',') : std::string_view::npos;
            city.cityEnd = comma == std::string_view::npos ? bytes.size() : comma;
            city.countryFrom = comma == std::string_view::npos
                                   ? bytes.size()
                                   : std::min(bytes.find_first_not_of(",\t ", comma), bytes.size());
            AssignShown(city.city, city.WholeCityBytes(), shown);
            AssignShown(city.country, city.WholeCountryBytes(), shown);
        }
        passingOver = PassOverNext(*it, passingOver);
    }
}

} // namespace

void CityList::AddFromMapList(const MapList& source, bool splitCountry)
{
    // A long list is read in parts by several threads, each into a list of
    // its own, and the lists are joined in order: most of the time goes to
    // making the records' memory, which the threads make at once.
    const size_t parts = PartsFor(source.size());
    std::vector<Slice> slices{{source.begin(), false}};
    if (parts > 1) {
        bool passingOver = false;
        size_t index = 0;
        for (auto it = source.begin(); it != source.end(); ++it, ++index) {
            PrefetchPagesAhead(&*it);
            if (slices.size() < parts && index == source.size() * slices.size() / parts)
                slices.push_back({it, passingOver});
            passingOver = PassOverNext(*it, passingOver);
        }
    }
    std::vector<CityList> lists(slices.size());
    InParallel(slices.size(), [&](size_t part) {
        const auto to = part + 1 < slices.size() ? slices[part + 1].from : source.end();
        AppendLocations(lists[part], slices[part], to, splitCountry);
    });
    for (CityList& list : lists)
        splice(end(), list);
}

void CityList::SortUnique()
{
    std::vector<CityPoint*> places;
    places.reserve(size());
    for (CityPoint& record : *this) {
        PrefetchPagesAhead(&record);
        places.push_back(&record);
    }
    const NameOrder byCity =
        OrderByName(places.size(), [&](size_t i) -> const wxString& { return places[i]->city; });
    // The records in sorted order, each equal in every field to the last
    // one kept moved to the end; only records of equal names can be.
    std::vector<std::uint32_t> order, repeats;
    order.reserve(places.size());
    for (const std::uint32_t i : byCity.sorted) {
        const bool repeat = !order.empty() && byCity.rank[i] == byCity.rank[order.back()]
                            && SameRecord(*places[i], *places[order.back()]);
        (repeat ? repeats : order).push_back(i);
    }
    order.insert(order.end(), repeats.begin(), repeats.end());
    Reorder(places, order);
    erase(std::prev(end(), static_cast<long>(repeats.size())), end());
}
