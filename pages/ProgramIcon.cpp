/*
 * Loads three icon sizes from the resources into one bundle, from which windows pick the size they
 * need.
 */
#include "pages/ProgramIcon.h"

#include "resources/Resource.h"

wxIconBundle ProgramIcon()
{
    wxIconBundle icons;
    for (const char* name : {"programicon16.png", "programicon32.png", "programicon48.png"}) {
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(GetResourceImage(name)));
        icons.AddIcon(icon);
    }
    return icons;
}
