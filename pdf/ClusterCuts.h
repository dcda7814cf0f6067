// Where a text may be cut into pieces that are shaped apart, or cut short,
// without cutting a cluster: a letter and its marks, a conjunct, a flag, an
// emoji sequence. The edges of the clusters are those of ClusterLogAttributes
// (fileio/TextClusters.h); pango's log attributes also give the blanks, where
// a cut loses no ligature or kerning pair either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ClusterCuts
{
public:
    // utf8: the whole text, valid UTF-8.
    explicit ClusterCuts(const std::string& utf8);

    // Length of the text in characters (code points).
    size_t Length() const { return places_.size() - 1; }
    // Where a piece of the text from character from (an edge) meant to end at
    // character end (from < end) ends: after the last blank within near
    // characters before end, else at the last word boundary there, else at
    // the last cluster edge after from up to end, else at the first edge past
    // end, the text's end at the latest.
    size_t PieceEnd(size_t from, size_t end, size_t near) const;

private:
    enum Place : uint8_t { Edge = 1, WordBoundary = 2, AfterBlank = 4 };
    // The last place in (low, high] with all of the flags; 0 when none.
    size_t LastWith(size_t low, size_t high, uint8_t flags) const;

    std::vector<uint8_t> places_; // [character offset, Length() included]: Place flags
};
