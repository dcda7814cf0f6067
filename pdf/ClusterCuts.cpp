#include "pdf/ClusterCuts.h"

#include <pango/pango.h>

#include <algorithm>

namespace {

// U+200D ZERO WIDTH JOINER: a cut after it would part what it joins.
constexpr gunichar ZeroWidthJoiner = 0x200D;
// A virama (canonical combining class 9) joins the consonant after it into
// a conjunct (क्ष), though the rules of grapheme clusters pango follows put
// a cursor position between them.
constexpr int ViramaClass = 9;

} // namespace

ClusterCuts::ClusterCuts(const std::string& utf8)
{
    const glong length = g_utf8_strlen(utf8.data(), static_cast<gssize>(utf8.size()));
    std::vector<PangoLogAttr> attributes(static_cast<size_t>(length) + 1);
    pango_get_log_attrs(utf8.data(), static_cast<int>(utf8.size()), -1, pango_language_get_default(),
                        attributes.data(), static_cast<int>(attributes.size()));
    places_.resize(attributes.size());
    const char* at = utf8.data();
    gunichar previous = 0;
    for (size_t i = 0; i < attributes.size(); ++i) {
        const PangoLogAttr& a = attributes[i];
        const bool bound = i > 0 && (previous == ZeroWidthJoiner || g_unichar_combining_class(previous) == ViramaClass);
        uint8_t flags = 0;
        if (a.is_cursor_position && (!bound || i + 1 == attributes.size()))
            flags |= Edge;
        if (a.is_word_start || a.is_word_end)
            flags |= WordBoundary;
        if (i > 0 && attributes[i - 1].is_white)
            flags |= AfterBlank;
        places_[i] = flags;
        if (i + 1 < attributes.size()) {
            previous = g_utf8_get_char(at);
            at = g_utf8_next_char(at);
        }
    }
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
