#include "mapdata/NameOrder.h"

#include "machine/InParallel.h"
#include "machine/Prefetch.h"

#include <algorithm>
#include <array>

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

// The sort letters of the characters below U+0180, all within a byte, and
// whether each is its own sort letter once ASCII case is folded.
constexpr wchar_t TableEnd = 0x180;
struct LetterTable
{
    std::array<std::uint8_t, TableEnd> letter;
    std::array<bool, TableEnd> plain;

    LetterTable()
    {
        for (wchar_t c = 0; c < TableEnd; ++c) {
            letter[c] = static_cast<std::uint8_t>(SortLetter(c));
            plain[c] = SortLetter(c) == CaseBlind(c);
        }
    }
};
const LetterTable SortBytes;

// A name's first letters at the first level of CompareNames, one byte each,
// packed eight to a word with the first letter highest, so that words
// compare as the letters would. Past the name's end the bytes are 0; a
// letter beyond a byte, and all after it, become 255, so keys that tie
// there leave the decision to the names.
struct NameKey
{
    static constexpr size_t Letters = 24;
    static constexpr std::uint8_t NotWhole = 255;

    std::array<std::uint64_t, Letters / 8> words{};
    std::uint32_t number = 0;
    // The name's length when all of it is in the key; else NotWhole.
    std::uint8_t length = NotWhole;
    // Every letter of the name is its own sort letter once ASCII case is
    // folded, so the first level decides the second as well.
    bool plain = true;

    NameKey() = default;
    NameKey(const wxString& name, std::uint32_t nameNumber) : number(nameNumber)
    {
        const wchar_t* const text = name.wc_str();
        const size_t size = name.length();
        bool whole = size <= Letters, allPlain = true;
        std::uint64_t word = 0, byte = 0;
        for (size_t i = 0; i < Letters; ++i) {
            if (i >= size)
                byte = byte == 255 ? 255 : 0;
            else if (byte != 255) {
                const auto c = static_cast<std::uint32_t>(text[i]);
                byte = c < TableEnd ? SortBytes.letter[c] : 255;
                allPlain = allPlain && c < TableEnd && SortBytes.plain[c];
                whole = whole && c < TableEnd;
            }
            word = word << 8 | byte;
            if (i % 8 == 7)
                words[i / 8] = word;
        }
        if (whole) {
            length = static_cast<std::uint8_t>(size);
            plain = allPlain;
        }
    }
};

// -1, 0 or 1 as CompareNames of the two names; 2 when only the names can tell.
int CompareKeys(const NameKey& a, const NameKey& b)
{
    for (size_t i = 0; i < a.words.size(); ++i)
        if (a.words[i] != b.words[i])
            return a.words[i] < b.words[i] ? -1 : 1;
    if (a.length == NameKey::NotWhole || b.length == NameKey::NotWhole)
        return 2;
    if (a.length != b.length)
        return a.length < b.length ? -1 : 1;
    return a.plain && b.plain ? 0 : 2;
}

// Keys of the names numbered from `first` on, into [begin, end). A name's
// text lies apart from the text object that holds it: each is asked for
// some names ahead, the object first, then the text it points to.
void MakeKeys(std::vector<NameKey>::iterator begin, std::vector<NameKey>::iterator end, size_t first,
              const std::function<const wxString&(size_t)>& nameOf)
{
    constexpr size_t Ahead = 16;
    const size_t count = static_cast<size_t>(end - begin);
    for (size_t i = 0; i < count; ++i) {
        if (i + 2 * Ahead < count)
            Prefetch(&nameOf(first + i + 2 * Ahead));
        if (i + Ahead < count) {
            const wxString& ahead = nameOf(first + i + Ahead);
            Prefetch(ahead.wc_str(), ahead.length() * sizeof(wchar_t));
        }
        begin[static_cast<long>(i)] = NameKey(nameOf(first + i), static_cast<std::uint32_t>(first + i));
    }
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

NameOrder OrderByName(size_t count, const std::function<const wxString&(size_t)>& nameOf)
{
    const auto compare = [&](const NameKey& a, const NameKey& b) {
        const int result = CompareKeys(a, b);
        return result == 2 ? CompareNames(nameOf(a.number), nameOf(b.number)) : result;
    };
    // Equal names are ordered by number: the order is total, so the parts
    // sorted apart and merged give the one stable order.
    const auto less = [&](const NameKey& a, const NameKey& b) {
        const int result = compare(a, b);
        return result != 0 ? result < 0 : a.number < b.number;
    };
    std::vector<NameKey> keys(count);
    const size_t parts = PartsFor(count);
    std::vector<size_t> bounds(parts + 1);
    for (size_t part = 0; part <= parts; ++part)
        bounds[part] = count * part / parts;
    InParallel(parts, [&](size_t part) {
        const auto begin = keys.begin() + static_cast<long>(bounds[part]);
        const auto end = keys.begin() + static_cast<long>(bounds[part + 1]);
        MakeKeys(begin, end, bounds[part], nameOf);
        std::sort(begin, end, less);
    });
    std::vector<NameKey> merged(parts > 1 ? count : 0);
    for (size_t width = 1; width < parts; width *= 2) {
        InParallel((parts + 2 * width - 1) / (2 * width), [&](size_t merge) {
            const size_t first = 2 * width * merge;
            const auto at = [&](size_t part) { return static_cast<long>(bounds[std::min(part, parts)]); };
            std::merge(keys.begin() + at(first), keys.begin() + at(first + width), keys.begin() + at(first + width),
                       keys.begin() + at(first + 2 * width), merged.begin() + at(first), less);
        });
        keys.swap(merged);
    }
    NameOrder order;
    order.sorted.resize(count);
    order.rank.resize(count);
    std::uint32_t rank = 0;
    for (size_t k = 0; k < count; ++k) {
        if (k > 0 && compare(keys[k - 1], keys[k]) != 0)
            ++rank;
        order.sorted[k] = keys[k].number;
        order.rank[keys[k].number] = rank;
    }
    return order;
}

void SortByRank(std::vector<long>& items, const std::vector<std::uint32_t>& rank)
{
    // A counting sort: start[r] is where the next item of rank r goes.
    std::vector<size_t> start(rank.size() + 1);
    for (const long item : items)
        ++start[rank[item] + 1];
    for (size_t r = 1; r < start.size(); ++r)
        start[r] += start[r - 1];
    std::vector<long> sorted(items.size());
    for (const long item : items)
        sorted[start[rank[item]]++] = item;
    items.swap(sorted);
}
