#include "mapdata/MapPointName.h"

#include "mapdata/Utf8Text.h"

#include <cstring>

void MapPointName::Allocate(size_t size)
{
    bytes_.reset(size ? new char[size] : nullptr);
    size_ = size;
}

MapPointName& MapPointName::operator=(const MapPointName& other)
{
    if (this != &other) {
        Allocate(other.size_);
        if (size_)
            std::memcpy(bytes_.get(), other.bytes_.get(), size_);
    }
    return *this;
}

MapPointName& MapPointName::operator=(const wxString& text)
{
    Allocate(Utf8Length(text));
    EncodeUtf8(text, bytes_.get());
    return *this;
}

MapPointName::operator wxString() const
{
    return empty() ? wxString() : wxString::FromUTF8Unchecked(bytes_.get(), size_);
}

bool operator==(const MapPointName& name, const wxString& text)
{
    return wxString(name) == text;
}
