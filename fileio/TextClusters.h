// Where a text may be cut for showing: at the edges of its grapheme clusters
// (a letter and its marks, a conjunct, a flag, an emoji sequence), so that
// no cut leaves half of what is drawn as one character; and the marks that
// close the bidi embeddings a cut part leaves open.
#pragma once

#include <pango/pango.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// pango's log attributes of valid UTF-8 text, one for each character and one
// for its end, with the cursor positions cleared that fall inside what is
// drawn as one: after a zero-width joiner, and within a conjunct (Unicode's
// rule GB9c, which this pango does not know yet); and those that pango
// clears in some scripts' runs only, so that an edge left is one of pango's
// however much of the text before it is read.
std::vector<PangoLogAttr> ClusterLogAttributes(std::string_view utf8);

// How many characters after a cut decide whether it falls at an edge: a
// Sinhala virama followed by a joiner is held to the letter before it.
constexpr size_t CutLookahead = 2;

// Where the first `characters` characters of UTF-8 text end, moved back to
// the last cluster edge: the text's size when it has no more characters;
// a cluster that begins before the cut and ends after it is left out.
size_t ClusterCutBefore(std::string_view utf8, size_t characters);

// Where the last `characters` characters of UTF-8 text begin, moved on to
// the next cluster edge: 0 when the text has no more characters; a cluster
// that begins before that point and ends after it is left out.
size_t ClusterCutAfter(std::string_view utf8, size_t characters);

// The marks that close, innermost first, the embeddings, overrides and
// isolates (LRE RLE LRO RLO LRI RLI FSI) that the UTF-8 text opens and
// leaves open: PDF for each embedding or override, PDI for each isolate.
// Appended to a cut part, they keep its direction from running on into
// what follows it.
std::string BidiClosers(std::string_view utf8);
