// The order of place names in the location chooser: letters without case or
// accents first, and the sorting of a million names by it.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <vector>

// -1, 0 or 1 as name a sorts before, with or after b: by the letters' lower
// case without accents first, then by their case-blind code points. So
// "Zürich" sorts among the Z's, and an accented letter sorts by its base
// letter ("Évora" before "Faro").
int CompareNames(const wxString& a, const wxString& b);

// The names 0 .. count-1 in the order of CompareNames.
struct NameOrder
{
    std::vector<std::uint32_t> sorted; // the names in that order, equal names by number
    std::vector<std::uint32_t> rank;   // of each name: equal names share one, and ranks rise with the names
};

// Most comparisons read no text: the first letters of every name are kept
// in a key beside its number, and the names are read only where two keys
// tie and cannot tell the names apart.
NameOrder OrderByName(size_t count, const std::function<const wxString&(size_t)>& nameOf);

// Reorders items (numbers of names) stably by their rank, in linear time.
void SortByRank(std::vector<long>& items, const std::vector<std::uint32_t>& rank);
