// Names too long for a column of a report's table on a landscape A4 page: a
// real place name of 58 letters, and a name of 284 characters without a
// blank, as the last point of a GPX route may have; and names that make a
// row taller than a page: 2,000 letters, and 3,000 characters of words.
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

// The alphabet over and over, so that a letter lost or repeated shows.
inline std::string LetterName(size_t letters)
{
    std::string name;
    while (name.size() < letters)
        name += static_cast<char>('a' + name.size() % 26);
    return name;
}

inline std::string WordsName(size_t characters)
{
    static const char* const words[] = {"Upper", "Kestrel", "Creek", "Station", "North", "Ridge", "Lookout", "Road"};
    std::string name;
    for (size_t w = 0; name.size() < characters; ++w)
        name += std::string(name.empty() ? "" : " ") + words[(w * 5 + w / 8) % 8];
    name.resize(characters);
    if (name.back() == ' ')
        name.back() = 'X';
    return name;
}
