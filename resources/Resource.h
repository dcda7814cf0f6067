// Files compiled into the program (see resources/embedded/).
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

#include <cstddef>
#include <string_view>

struct ResourceData
{
    const unsigned char* data = nullptr; // null when there is no such resource
    std::size_t size = 0;                // bytes, without the terminating zero
};

// The resource with this file name, e.g. "WMM2020.COF". The bytes are followed
// by a zero byte, so a text resource can be read as a C string.
ResourceData GetResource(std::string_view name);

// A picture resource decoded by its format (PNG, JPEG, ...); an invalid image
// when there is no such resource. Needs the toolkit's image handlers.
wxImage GetResourceImage(std::string_view name);
