/*
 * Builds the magnetic-model text: the model's name and the current year, ending in a line break.
 */
#include "reports/ReportHeader.h"

#include "geodesy/MagneticDeclination.h"
#include "geodesy/NumberFormat.h"

wxString MagneticModelText()
{
    return CMagneticDeclination::GetModelName() + ",  Epoch: " +
           FormatFixed(CMagneticDeclination::CurrentYear(), 0, 1) + " \n";
}
