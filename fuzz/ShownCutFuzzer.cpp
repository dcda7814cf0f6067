// Any bytes cut for showing, at any length: no crash; from valid UTF-8 the
// start of the text up to a cluster edge pango agrees with, its embeddings
// closed and an ellipsis, and for a list its start and an end of it that
// begins at such an edge.
#include "fileio/TextEscapes.h"

#include <glib.h>
#include <pango/pango.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

size_t Characters(std::string_view utf8)
{
    return static_cast<size_t>(g_utf8_strlen(utf8.data(), static_cast<gssize>(utf8.size())));
}

// Whether pango puts a cursor position at byte `at` of the text.
bool PangoEdge(std::string_view text, size_t at)
{
    std::vector<PangoLogAttr> attrs(Characters(text) + 1);
    pango_get_log_attrs(text.data(), static_cast<int>(text.size()), -1, pango_language_get_default(),
                        attrs.data(), static_cast<int>(attrs.size()));
    return attrs[Characters(text.substr(0, at))].is_cursor_position;
}

bool StartsWith(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

// Whether the text is nothing but PDF and PDI marks.
bool OnlyClosers(std::string_view text)
{
    for (; !text.empty(); text.remove_prefix(3))
        if (!StartsWith(text, "\u202C") && !StartsWith(text, "\u2069"))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte is the number of characters kept; the rest the text.
    const size_t characters = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string start = Excerpt(text, characters);
    const std::string ends = ShownNameEnds(text, characters);
    if (ExcerptEnd(text, characters) == text.size()) {
        Check(start == text && ends == text);
        return 0;
    }
    if (!g_utf8_validate_len(text.data(), text.size(), nullptr))
        return 0;

    // The start: a prefix of the text, then only closers, then the ellipsis.
    const std::string ellipsis = "\u2026";
    Check(start.size() >= ellipsis.size() && start.compare(start.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0);
    const std::string_view shown = std::string_view(start).substr(0, start.size() - ellipsis.size());
    // The kept part may itself end in the marks the closers are made of.
    size_t kept = 0;
    while (kept < shown.size() && kept < text.size() && shown[kept] == text[kept])
        ++kept;
    while (kept > 0 && kept < text.size() && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80)
        --kept;
    for (;; kept -= 3) {
        Check(OnlyClosers(shown.substr(kept)));
        if (Characters(text.substr(0, kept)) <= characters && PangoEdge(text, kept))
            break;
        Check(kept >= 3);
    }

    // The list's form: the start of half the length, then an end of the text.
    const size_t half = characters / 2;
    const std::string head = Excerpt(text, half);
    Check(StartsWith(ends, head));
    const std::string_view end = std::string_view(ends).substr(head.size());
    Check(text.size() >= end.size() && text.substr(text.size() - end.size()) == end);
    Check(Characters(end) + (characters > 0) + half <= characters);
    Check(PangoEdge(text, text.size() - end.size()));
    return 0;
}
