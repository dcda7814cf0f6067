/*
 * Turns pango's per-character log attributes into one flag byte per place. It then searches those
 * flags backwards to find where a piece may end, trying places after blanks first, then word
 * boundaries, then any cluster edge.
 */
#include "pdf/ClusterCuts.h"

#include "fileio/TextClusters.h"

#include <algorithm>

ClusterCuts::ClusterCuts(const std::string& utf8)
{
    const std::vector<PangoLogAttr> attributes = ClusterLogAttributes(utf8);
    places_.resize(attributes.size());
    for (size_t i = 0; i < attributes.size(); ++i) {
        const PangoLogAttr& a = attributes[i];
        uint8_t flags = 0;
        if (a.is_cursor_position)
            flags |= Edge;
        if (a.is_word_start || a.is_word_end)
            flags |= WordBoundary;
        if (i > 0 && attributes[i - 1].is_white)
            flags |= AfterBlank;
        places_[i] = flags;
    }
    // The end of the text is always a cut, so the forward search in PieceEnd stops there at the
    // latest.
    places_.back() |= Edge;
}

size_t ClusterCuts::LastWith(size_t low, size_t high, uint8_t flags) const
{
    for (size_t i = high; i > low; --i)
        if ((places_[i] & flags) == flags)
            return i;
    return 0;
}

size_t ClusterCuts::PieceEnd(size_t from, size_t end, size_t near) const
{
    end = std::min(end, Length());
    // Blanks and word boundaries are sought only in (low, end]. For example, from 10, end 50 and
    // near 15 give low 35, while the plain edge search goes back to from.
    const size_t low = std::max(from, end > near ? end - near : 0);
    for (const uint8_t flags : {Edge | AfterBlank, Edge | WordBoundary, +Edge}) {
        const size_t cut = LastWith(flags == Edge ? from : low, end, static_cast<uint8_t>(flags));
        if (cut > from)
            return cut;
    }
    size_t cut = end + 1;
    while (cut < Length() && !(places_[cut] & Edge))
        ++cut;
    return std::min(cut, Length());
}
