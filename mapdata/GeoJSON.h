// The GeoJSON vocabulary (RFC 7946) shared by the map list's reader and
// writer: type names, feature objects, and the colour and name of an object.
#pragma once

#include <string>
#include <string_view>

#include <wx/colour.h>
#include <wx/string.h>

#include "mapdata/GeoJSONRun.h"
#include "fileio/JsonTree.h"
#include "mapdata/MapPointName.h"
#include "fileio/wxJSONFile.h"

// Indexes 0 to 6 are geometry types; -1 stands for one position of a line.
enum GeoJSONType
{
    GeoJSONLinePosition = -1,
    GeoJSONPoint,
    GeoJSONMultiPoint,
    GeoJSONLineString,
    GeoJSONMultiLineString,
    GeoJSONPolygon,
    GeoJSONMultiPolygon,
    GeoJSONGeometryCollection,
    GeoJSONFeature,
    GeoJSONFeatureCollection
};

extern const char* const GeoJSONTypeNames[9];

// Index of `type` in GeoJSONTypeNames, compared exactly; -1 when absent.
int GeoJSONTypeIndex(std::string_view type);

// "#RRGGBB", or "#RRGGBBAA" when the colour is not opaque.
std::string GeoJSONColourText(const wxColour& colour);

// Begins a feature: its type, and of its geometry the type and the
// coordinates array, left open for the coordinates.
void BeginGeoJSONFeature(wxJSONFile::Writer& out, const char* geometryType);
// Ends the feature begun last: "properties" with the colour, and for a
// named point its name repeated as "title" and "description"; `styled`
// repeats the properties as "style".
void EndGeoJSONFeature(wxJSONFile::Writer& out, const wxColour& colour, std::string_view name = {},
                       bool styled = false);

// Writes the feature of one point.
void WriteGeoJSONPointFeature(wxJSONFile::Writer& out, const LonLatAlt& position, std::string_view name,
                              const wxColour& colour);

// The colour of the object's "properties": "stroke", else "color"; invalid
// when neither is given or the text names no colour. It shares no
// reference with another colour, and may be called on several threads.
wxColour GeoJSONColour(const JsonNode& object);

// A colour equal to `colour` that shares no reference with it. A wxColour
// counts its references without atomic operations: colours used on several
// threads at once must share none.
wxColour OwnColour(const wxColour& colour);

// The object's own "name", "title" or "description", else those of its
// "properties"; HTML mark-up removed, entities decoded.
MapPointName GeoJSONName(const JsonNode& object);

// The UTF-8 text that GeoJSONName reads back as the name. Most names are
// written as they are; one it would change ("<b>" or "&amp;" in it) has its
// '&' and '<' written as character references, in `storage`.
std::string_view GeoJSONNameText(std::string_view name, std::string& storage);
