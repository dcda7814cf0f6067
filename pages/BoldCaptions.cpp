/*
 * Makes each group box's caption bold, then gives the box's direct child controls the box's former
 * font.
 */
#include "pages/BoldCaptions.h"

#include <wx/statbox.h>

void BoldCaptions(std::initializer_list<wxStaticBox*> boxes)
{
    for (wxStaticBox* box : boxes)
    {
        const wxFont normal = box->GetFont();
        box->SetFont(normal.Bold());
        for (wxWindow* control : box->GetChildren())
            control->SetFont(normal);
    }
}
