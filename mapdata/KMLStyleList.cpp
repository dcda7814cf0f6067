#include "mapdata/KMLStyleList.h"

#include "geodesy/NumberFormat.h"

#include <cstdio>

#include <unordered_set>
#include <vector>

void KMLStyleList::UpdateIndex() const
{
    if (index_.styles == size())
        return;
    index_ = Index();
    for (const KMLStyle& style : *this)
        index_.first.emplace(style.id, &style);
    index_.styles = size();
}

const KMLStyle* KMLStyleList::Resolve(const wxString& start) const
{
    // Follows the chain to a style without styleUrl, a missing link, a loop
    // or an id resolved before; every id passed on the way gets that result.
    std::vector<wxString> passed;
    std::unordered_set<wxString> seen;
    const KMLStyle* result = nullptr;
    for (wxString id = start;;)
    {
        const auto known = index_.final.find(id);
        if (known != index_.final.end())
        {
            result = known->second;
            break;
        }
        const auto match = index_.first.find(id);
        if (match == index_.first.end() || !seen.insert(id).second)
            break;
        passed.push_back(id);
        if (match->second->styleUrl.empty())
        {
            result = match->second;
            break;
        }
        id = match->second->styleUrl;
    }
    for (const wxString& id : passed)
        index_.final[id] = result;
    return result;
}

bool KMLStyleList::FindStyle(wxString id, KMLStyle& out) const
{
    UpdateIndex();
    const KMLStyle* style = Resolve(id);
    if (style)
        out = *style;
    return style != nullptr;
}

wxString KMLColourString(wxColour colour)
{
    char text[9];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", colour.Alpha(), colour.Blue(), colour.Green(),
                  colour.Red());
    return AsciiText({text, 8});
}
