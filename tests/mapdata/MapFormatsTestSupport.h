// Helpers of the map format tests: fixture paths, a compact text of a map
// list for tables of expected records, and the output of reference tools.
#pragma once

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <wx/string.h>

#include "mapdata/MapList.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/TestFiles.h"

namespace formats {

inline wxString Fixture(const std::string& relative)
{
    return wxString::FromUTF8(std::string(KESTRILON_TEST_DATA_DIR) + "/" + relative);
}

inline std::string Number(double value)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

// One line per record: "|" for a break; otherwise the kind (V vertex, M
// marked point, C circle record), "lat,lon", ",alt" with "r" when relative,
// the name in quotes when there is one, and the colour "#RRGGBB" ("AA"
// appended when not opaque).
inline std::string Describe(const MapList& list)
{
    std::string text;
    for (const MapPoint& point : list)
    {
        if (!text.empty())
            text += '\n';
        if (point.kind == PathBreak)
        {
            text += '|';
            continue;
        }
        text += point.kind == MarkedPoint ? "M " : point.kind == CirclePoint ? "C " : "V ";
        text += Number(point.lat) + "," + Number(point.lon);
        if (point.alt > -9999)
            text += "," + Number(point.alt) + (point.altMode == AltitudeRelative ? "r" : "");
        if (!point.name.empty())
            text += " '" + point.name.utf8_string() + "'";
        char colour[16];
        std::snprintf(colour, sizeof colour, "#%02X%02X%02X", point.colour.Red(), point.colour.Green(),
                      point.colour.Blue());
        text += std::string(" ") + colour;
        if (point.colour.Alpha() != 255)
        {
            std::snprintf(colour, sizeof colour, "%02X", point.colour.Alpha());
            text += colour;
        }
    }
    return text;
}

// The names of the list's named records, in order, as UTF-8.
inline std::vector<std::string> RecordNames(const MapList& list)
{
    std::vector<std::string> names;
    for (const MapPoint& point : list)
        if (!point.name.empty())
            names.push_back(point.name.utf8_string());
    return names;
}

// Texts written one a line as JSON strings; lines beginning with '#' are
// comments.
inline std::vector<std::string> JsonStringLines(const std::string& text)
{
    std::vector<std::string> strings;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#')
            strings.push_back(nlohmann::json::parse(line).get<std::string>());
    return strings;
}

// The names another program read from a fixture, stored in tests/data as
// JsonStringLines whose last comment line is the command that printed them,
// run in the stored file's folder.
struct StoredNames
{
    std::string folder;
    std::string command;
    std::vector<std::string> names;
};

inline StoredNames ReadStoredNames(const std::string& relative)
{
    const std::string path = std::string(KESTRILON_TEST_DATA_DIR) + "/" + relative;
    const std::string text = testfiles::Read(wxString::FromUTF8(path));
    StoredNames stored{path.substr(0, path.rfind('/')), {}, JsonStringLines(text)};
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line) && line.rfind("# ", 0) == 0;)
        stored.command = line.substr(2);
    return stored;
}

// One feature as GDAL's ogrinfo lists it.
struct OgrFeature
{
    std::string name;     // the "name" or "Name" field, empty when none
    std::string geometry; // "POINT", "LINESTRING", "MULTILINESTRING", ...
    int parts = 0;        // lines of a multi-geometry (1 for a single one)
    int vertices = 0;     // positions in all parts
};

// The features of every layer of `path`, read by ogrinfo (GDAL).
inline std::vector<OgrFeature> OgrFeatures(const wxString& path)
{
    const std::string listing = RunCommand("ogrinfo -ro -al -q " + ShellQuote(path.utf8_string())).output;
    std::vector<OgrFeature> features;
    size_t at = 0;
    while (at < listing.size())
    {
        size_t end = listing.find('\n', at);
        if (end == std::string::npos)
            end = listing.size();
        std::string line = listing.substr(at, end - at);
        at = end + 1;
        if (line.rfind("OGRFeature(", 0) == 0)
            features.emplace_back();
        else if (!features.empty() && line.rfind("  ", 0) == 0)
        {
            line.erase(0, 2);
            for (const char* field : {"name (String) = ", "Name (String) = "})
                if (line.rfind(field, 0) == 0)
                    features.back().name = line.substr(std::string(field).size());
            const size_t open = line.find('(');
            if (open != std::string::npos && line.find(" = ") == std::string::npos
                && std::isupper(static_cast<unsigned char>(line[0])))
            {
                OgrFeature& feature = features.back();
                feature.geometry = line.substr(0, line.find(' '));
                // A part opens with the innermost '('; positions are
                // separated by commas within a part.
                for (size_t i = open; i + 1 < line.size(); ++i)
                {
                    const bool partStart = line[i] == '(' && line[i + 1] != '(';
                    feature.parts += partStart;
                    feature.vertices += partStart || (line[i] == ',' && line[i - 1] != ')');
                }
            }
        }
    }
    return features;
}

} // namespace formats
