// The colour of a map record: red, green, blue and alpha in 4 bytes, where a
// wxColour takes 16 and a heap block of its own. A list of a million
// records is then 16 MB smaller. It converts to and from the wxColour it
// stands for and compares like it, so records are coloured, drawn and
// written with wxColour as before.
#pragma once

#include <wx/colour.h>

class MapPointColour
{
public:
    constexpr MapPointColour(unsigned char red, unsigned char green, unsigned char blue,
                             unsigned char alpha = wxALPHA_OPAQUE)
        : red_(red), green_(green), blue_(blue), alpha_(alpha)
    {
    }
    // Implicit, like the wxColour it replaces. An unset wxColour, which no
    // reader or generator gives a record, comes in as the channels it
    // reports: transparent black.
    MapPointColour(const wxColour& colour)
    {
        if (colour.IsOk())
            *this = MapPointColour(colour.Red(), colour.Green(), colour.Blue(), colour.Alpha());
    }

    operator wxColour() const { return wxColour(red_, green_, blue_, alpha_); }

    unsigned char Red() const { return red_; }
    unsigned char Green() const { return green_; }
    unsigned char Blue() const { return blue_; }
    unsigned char Alpha() const { return alpha_; }

    friend bool operator==(MapPointColour a, MapPointColour b)
    {
        return a.red_ == b.red_ && a.green_ == b.green_ && a.blue_ == b.blue_ && a.alpha_ == b.alpha_;
    }
    friend bool operator!=(MapPointColour a, MapPointColour b) { return !(a == b); }

    // As wxColour compares: an unset one equals no colour that is set.
    friend bool operator==(MapPointColour a, const wxColour& b) { return b.IsOk() && a == MapPointColour(b); }
    friend bool operator==(const wxColour& a, MapPointColour b) { return b == a; }
    friend bool operator!=(MapPointColour a, const wxColour& b) { return !(a == b); }
    friend bool operator!=(const wxColour& a, MapPointColour b) { return !(b == a); }

private:
    unsigned char red_ = 0, green_ = 0, blue_ = 0, alpha_ = 0;
};

static_assert(sizeof(MapPointColour) == 4);
