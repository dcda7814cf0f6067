// Whether a list's row shows a long name as the location chooser does: a
// start of it, an ellipsis, an end of it, neither empty.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

inline bool ShowsStartAndEnd(const wxString& row, std::string_view name)
{
    const std::string shown = row.utf8_string(), ellipsis = "\u2026";
    const size_t cut = shown.find(ellipsis);
    if (cut == std::string::npos || cut == 0 || cut + ellipsis.size() == shown.size())
        return false;
    const std::string_view start = std::string_view(shown).substr(0, cut);
    const std::string_view end = std::string_view(shown).substr(cut + ellipsis.size());
    return name.size() > start.size() + end.size() && name.substr(0, start.size()) == start
           && name.substr(name.size() - end.size()) == end;
}
