/*
 * Finds an embedded resource by a linear search of a table that ends with a null name, and decodes
 * pictures from memory; an unknown name gives null data and an invalid image.
 */
#include "resources/Resource.h"

#include <wx/mstream.h>

namespace kestrilon_embedded {
struct Entry { const char* name; const unsigned char* data; std::size_t size; };
extern const Entry entries[];
}

ResourceData GetResource(std::string_view name)
{
    for (const auto* e = kestrilon_embedded::entries; e->name; ++e)
        if (name == e->name)
            return {e->data, e->size};
    return {};
}

wxImage GetResourceImage(std::string_view name)
{
    const ResourceData r = GetResource(name);
    if (!r.data)
        return wxImage();
    wxMemoryInputStream stream(r.data, r.size);
    return wxImage(stream);
}
