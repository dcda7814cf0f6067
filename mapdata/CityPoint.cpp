#include "mapdata/CityPoint.h"

#include "fileio/Utf8Text.h"

#include <string>

wxString CityPoint::WholeCity() const
{
    if (name.empty())
        return city;
    // As the shown part is decoded: a broken sequence becomes U+FFFD, where
    // the toolkit's converter would give no text at all.
    const std::string_view bytes = WholeCityBytes();
    std::wstring whole;
    DecodeUtf8(bytes.data(), bytes.size(), whole);
    return wxString(whole.data(), whole.size());
}
