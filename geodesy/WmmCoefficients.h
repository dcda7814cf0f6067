// The built-in World Magnetic Model 2020 coefficient table.
#pragma once

#include <string>
#include <vector>

// The published WMM2020.COF file, line for line (93 lines): line 0 the header
// "epoch model-name release-date", then 90 records "n m g h gdot hdot"
// (nT and nT per year) for degree 1 to 12, then two lines of nines.
const std::vector<std::string>& WMMCoefficients();
