#include "fileio/TextClusters.h"

#include "fileio/TextEscapes.h"

#include <glib.h>
#include <pango/pango.h>

#include <vector>

namespace {

// Characters before a cut, beyond those a cut looks at, that are read to
// find the clusters at it: the clusters of a text read from its middle are
// right from the first edge on, and that is a character or two in.
constexpr size_t Context = 32;

// U+200D ZERO WIDTH JOINER: the characters on either side of it are shaped
// as one, whether or not they make a cluster.
constexpr gunichar ZeroWidthJoiner = 0x200D;
// U+200C ZERO WIDTH NON-JOINER.
constexpr gunichar ZeroWidthNonJoiner = 0x200C;
// U+0DCA SINHALA SIGN AL-LAKUNA, Sinhala's virama.
constexpr gunichar SinhalaVirama = 0x0DCA;

bool IsContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Where the character before `at` begins.
size_t PreviousCharacter(std::string_view utf8, size_t at)
{
    do
        --at;
    while (at > 0 && IsContinuation(utf8[at]));
    return at;
}

// Where the last `characters` characters begin.
size_t CharactersStart(std::string_view utf8, size_t characters)
{
    size_t start = utf8.size();
    for (size_t counted = 0; start > 0 && counted < characters; ++counted)
        start = PreviousCharacter(utf8, start);
    return start;
}

// Whether a regional indicator, U+1F1E6 to U+1F1FF, begins at `at`; read by
// its bytes, since the text may not be valid UTF-8.
bool IsRegionalIndicatorAt(std::string_view utf8, size_t at)
{
    return utf8.substr(at, 3) == "\xF0\x9F\x87" && at + 3 < utf8.size()
           && static_cast<unsigned char>(utf8[at + 3]) >= 0xA6 && static_cast<unsigned char>(utf8[at + 3]) <= 0xBF;
}

// The virama that joins two consonants into a conjunct (Indic_Conjunct_Break
// Linker).
bool IsLinker(gunichar c)
{
    switch (c) {
    case 0x094D: case 0x09CD: case 0x0ACD: case 0x0B4D: case 0x0C4D: case 0x0D4D:
        return true;
    default:
        return false;
    }
}

// A consonant that a linker joins (Indic_Conjunct_Break Consonant): the
// consonant letters of Devanagari, Bengali, Gujarati, Oriya, Telugu and
// Malayalam, which those blocks place alike.
bool IsConjunctConsonant(gunichar c)
{
    const gunichar block = c & ~0x7Fu, offset = c & 0x7F;
    switch (block) {
    case 0x0900: case 0x0980: case 0x0A80: case 0x0B00: case 0x0C00: case 0x0D00:
        break;
    default:
        return false;
    }
    const bool consonantPlace = (offset >= 0x15 && offset <= 0x3A) || (offset >= 0x58 && offset <= 0x5F)
                                || (block == 0x0900 && offset >= 0x78) || c == 0x09F0 || c == 0x09F1
                                || c == 0x0AF9 || c == 0x0B71;
    return consonantPlace && g_unichar_type(c) == G_UNICODE_OTHER_LETTER;
}

// A virama of the Indic scripts that pango joins to a joiner before it:
// Devanagari, Bengali, Gurmukhi, Gujarati, Oriya, Tamil, Telugu, Kannada
// and Malayalam, each at 4D in its block of 80.
bool IsVirama(gunichar c)
{
    return c >= 0x0900 && c < 0x0D80 && (c & 0x7F) == 0x4D;
}

bool IsJoinControl(gunichar c)
{
    return c == ZeroWidthJoiner || c == ZeroWidthNonJoiner;
}

// Whether pango may hold the character at `at` to the one before it by a
// rule of the run it falls in, which a text read from its middle may not
// show: these edges are taken as held whatever the run.
// - In a run of an Indic script, a joiner or non-joiner is held to the
//   characters on both its sides, and a virama after it to what follows.
//   Marks, digits, punctuation and controls take the script of the letter
//   before them, however far back.
// - In Sinhala, what follows a virama is held to it or parted from it by
//   whether a conjunct was made anywhere before in the run.
bool HeldInSomeScript(const std::vector<gunichar>& chars, size_t at)
{
    const gunichar before = chars[at - 1];
    return IsJoinControl(chars[at]) || IsJoinControl(before)
           || (at >= 2 && IsVirama(before) && IsJoinControl(chars[at - 2])) || before == SinhalaVirama;
}

// Whether the conjunct rule holds a consonant to the characters before it:
// consonant, then marks and at least one linker, then this consonant
// (Unicode's GB9c, which this pango does not know yet).
bool JoinsConjunct(const std::vector<gunichar>& chars, size_t at)
{
    if (!IsConjunctConsonant(chars[at]))
        return false;
    bool linked = false;
    size_t k = at;
    for (; k > 0; --k) {
        const gunichar c = chars[k - 1];
        const bool extend = g_unichar_type(c) == G_UNICODE_NON_SPACING_MARK || c == ZeroWidthJoiner;
        if (!extend)
            break;
        linked = linked || IsLinker(c);
    }
    return linked && k > 0 && IsConjunctConsonant(chars[k - 1]);
}

// The characters of valid UTF-8 text, where each begins, and whether a
// cluster edge lies before each and at the end.
struct Clusters
{
    std::vector<size_t> offsets; // one more than characters: the end
    std::vector<bool> edges;     // the same
};

Clusters FindClusters(std::string_view utf8)
{
    Clusters found;
    for (const char* c = utf8.data(); c < utf8.data() + utf8.size(); c = g_utf8_next_char(c))
        found.offsets.push_back(static_cast<size_t>(c - utf8.data()));
    found.offsets.push_back(utf8.size());
    for (const PangoLogAttr& attr : ClusterLogAttributes(utf8))
        found.edges.push_back(attr.is_cursor_position);
    return found;
}

// Whether a character never joins the one before or after it into a
// cluster (Grapheme_Cluster_Break Other): the letters, digits, blanks and
// punctuation of Latin, Greek, Cyrillic and Armenian, CJK ideographs, kana
// and Hangul syllables, but no control character.
bool StandsAlone(gunichar c)
{
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x300) || (c >= 0x370 && c < 0x483)
           || (c >= 0x48A && c < 0x530) || (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA)
           || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3);
}

// Whether a cluster edge lies at `at` whatever the text around: at either
// end, and between two characters that stand alone, as between most
// letters of most names. Spares reading the clusters around the cut.
bool PlainEdge(std::string_view utf8, size_t at)
{
    if (at == 0 || at >= utf8.size())
        return true;
    const size_t before = PreviousCharacter(utf8, at);
    const gunichar c1 = g_utf8_get_char_validated(utf8.data() + before, static_cast<gssize>(at - before));
    const gunichar c2 = g_utf8_get_char_validated(utf8.data() + at, static_cast<gssize>(utf8.size() - at));
    return StandsAlone(c1) && StandsAlone(c2);
}

bool IsValid(std::string_view utf8)
{
    return g_utf8_validate_len(utf8.data(), utf8.size(), nullptr);
}

} // namespace

std::vector<PangoLogAttr> ClusterLogAttributes(std::string_view utf8)
{
    std::vector<gunichar> chars;
    for (const char* c = utf8.data(); c < utf8.data() + utf8.size(); c = g_utf8_next_char(c))
        chars.push_back(g_utf8_get_char(c));
    std::vector<PangoLogAttr> attrs(chars.size() + 1);
    pango_get_log_attrs(utf8.data(), static_cast<int>(utf8.size()), -1, pango_language_get_default(),
                        attrs.data(), static_cast<int>(attrs.size()));
    for (size_t i = 1; i < chars.size(); ++i)
        if (HeldInSomeScript(chars, i) || JoinsConjunct(chars, i))
            attrs[i].is_cursor_position = false;
    return attrs;
}

size_t ClusterCutBefore(std::string_view utf8, size_t characters)
{
    const size_t plainCut = ExcerptEnd(utf8, characters);
    const std::string_view read = utf8.substr(0, ExcerptEnd(utf8, characters + CutLookahead));
    if (PlainEdge(utf8, plainCut) || !IsValid(read))
        return plainCut;
    const Clusters clusters = FindClusters(read);
    size_t i = characters;
    while (i > 0 && !clusters.edges[i])
        --i;
    return clusters.offsets[i];
}

size_t ClusterCutAfter(std::string_view utf8, size_t characters)
{
    const size_t plainCut = CharactersStart(utf8, characters);
    if (PlainEdge(utf8, plainCut))
        return plainCut;
    size_t from = CharactersStart(utf8.substr(0, plainCut), Context);
    // Flags pair regional indicators from the start of their run, however
    // long: read from a pair's first.
    if (from > 0 && IsRegionalIndicatorAt(utf8, from)) {
        size_t run = from, before = 0;
        while (run > 0 && IsRegionalIndicatorAt(utf8, PreviousCharacter(utf8, run))) {
            run = PreviousCharacter(utf8, run);
            ++before;
        }
        if (before % 2 == 1)
            from = PreviousCharacter(utf8, from);
    }
    const std::string_view read = utf8.substr(from);
    if (!IsValid(read))
        return plainCut;
    const Clusters clusters = FindClusters(read);
    size_t i = 0;
    while (clusters.offsets[i] < plainCut - from || !clusters.edges[i])
        ++i;
    return from + clusters.offsets[i];
}

std::string BidiClosers(std::string_view utf8)
{
    // The controls are U+202A to U+202E and U+2066 to U+2069, E2 80 AA to
    // E2 80 AE and E2 81 A6 to E2 81 A9: read by their bytes, since the
    // text may not be valid UTF-8.
    std::vector<bool> open; // innermost last; true: an isolate
    for (size_t at = utf8.find('\xE2'); at != std::string_view::npos && at + 2 < utf8.size();
         at = utf8.find('\xE2', at + 1)) {
        const unsigned second = static_cast<unsigned char>(utf8[at + 1]);
        const unsigned third = static_cast<unsigned char>(utf8[at + 2]);
        const unsigned c = second == 0x80 ? 0x2000 + third - 0x80 : second == 0x81 ? 0x2040 + third - 0x80 : 0;
        switch (c) {
        case 0x202A: case 0x202B: case 0x202D: case 0x202E: // LRE RLE LRO RLO
            open.push_back(false);
            break;
        case 0x2066: case 0x2067: case 0x2068: // LRI RLI FSI
            open.push_back(true);
            break;
        case 0x202C: // PDF closes an embedding within the innermost isolate
            if (!open.empty() && !open.back())
                open.pop_back();
            break;
        case 0x2069: // PDI closes the innermost isolate and what it holds
            for (size_t k = open.size(); k > 0; --k)
                if (open[k - 1]) {
                    open.resize(k - 1);
                    break;
                }
            break;
        default:
            break;
        }
    }
    std::string closers;
    for (size_t k = open.size(); k > 0; --k)
        closers += open[k - 1] ? "\u2069" : "\u202C";
    return closers;
}
