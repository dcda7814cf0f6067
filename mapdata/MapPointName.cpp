#include "mapdata/MapPointName.h"

#include "mapdata/Utf8Text.h"

MapPointName& MapPointName::operator=(const wxString& text)
{
    utf8_.clear();
    AppendUtf8(utf8_, text);
    utf8_.shrink_to_fit(); // a list holds many names: no spare room in any
    return *this;
}

bool operator==(const MapPointName& name, const wxString& text)
{
    return wxString(name) == text;
}
