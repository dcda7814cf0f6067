#include "mapdata/KMLStyleList.h"

#include <set>

bool KMLStyleList::FindStyle(wxString id, KMLStyle& out) const
{
    std::set<wxString> visited;
    for (;;)
    {
        if (!visited.insert(id).second)
            return false;
        const_iterator match = begin();
        while (match != end() && match->id != id)
            ++match;
        if (match == end())
            return false;
        if (match->styleUrl.empty())
        {
            out = *match;
            return true;
        }
        id = match->styleUrl;
    }
}

wxString KMLColourString(wxColour colour)
{
    return wxString::Format("%02x%02x%02x%02x", colour.Alpha(), colour.Blue(), colour.Green(), colour.Red());
}
