// Names too long for a column of a report's table on a landscape A4 page: a
// real place name of 58 letters, and a name of 284 characters without a
// blank, as the last point of a GPX route may have.
#pragma once

#include <string>

inline const std::string LongPlaceName = "Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch";

inline std::string BlanklessName()
{
    std::string name;
    for (int leg = 101; name.size() < 284; ++leg)
        name += "RouteLeg" + std::to_string(leg) + "End";
    name.resize(284);
    return name;
}
