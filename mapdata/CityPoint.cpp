#include "mapdata/CityPoint.h"

wxString CityPoint::WholeCity() const
{
    if (name.empty())
        return city;
    const std::string_view bytes = WholeCityBytes();
    return wxString::FromUTF8(bytes.data(), bytes.size());
}
