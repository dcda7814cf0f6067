// The named colours that the map data, the views and the main window share.
// All fully opaque; compare by value.
#pragma once

#include <wx/colour.h>

inline const wxColour ColourBlack(0, 0, 0);
inline const wxColour ColourRed(255, 0, 0);
inline const wxColour ColourGreen(0, 255, 0);
inline const wxColour ColourBlue(0, 0, 255);
inline const wxColour ColourWhite(255, 255, 255);
inline const wxColour ColourGrey(128, 128, 128);
